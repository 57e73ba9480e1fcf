#pragma once
// Every statement that any connection of this test process sends to the embedded engine, as it
// runs it: connections opened while a TrazaSentencias lives are traced.

#include "platform/ado/Connection.h"

#include <QMutex>
#include <QStringList>

#include <sqlite3.h>

namespace traza_sentencias {

inline QMutex &mutex()
{
    static QMutex m;
    return m;
}

inline QStringList &lista()
{
    static QStringList l;
    return l;
}

inline int trazar(unsigned, void *, void *p, void *)
{
    if (char *texto = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
        QMutexLocker l(&mutex());
        lista() << QString::fromUtf8(texto);
        sqlite3_free(texto);
    }
    return 0;
}

inline int instalar(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trazar, nullptr);
    return SQLITE_OK;
}

} // namespace traza_sentencias

class TrazaSentencias {
public:
    TrazaSentencias()
    {
        traza_sentencias::lista().clear();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traza_sentencias::instalar));
        // A handle kept from a connection closed before would not be traced.
        ado::Connection::cerrarApartadas();
    }
    ~TrazaSentencias() { sqlite3_reset_auto_extension(); }
    TrazaSentencias(const TrazaSentencias &) = delete;
    TrazaSentencias &operator=(const TrazaSentencias &) = delete;

    static QStringList sentencias()
    {
        QMutexLocker l(&traza_sentencias::mutex());
        return traza_sentencias::lista();
    }
    static void vaciar()
    {
        QMutexLocker l(&traza_sentencias::mutex());
        traza_sentencias::lista().clear();
    }
};
