#pragma once

#include "platform/ado/Errors.h"
#include "platform/ui/Operador.h"

#include <optional>

namespace ado {
class Connection;
}

// A write transaction for work whose rows stand whatever the operator answers (a
// workstation's print rows): written to disk once, at the end, yet with no lock of the shared
// file kept while the program waits for the operator. Before a box or modal window what is
// written is committed; once it is answered a new transaction begins. Work that must be all
// or nothing keeps a plain transaction instead. A connection that already holds a
// transaction is left to its owner: the guard then does nothing.
//
// A commit the database refuses (the file busy past the time-out) is rolled back at once, so no
// lock outlives it, not even while a box is up; the call is then failed: the transactions it
// writes in from there on are rolled back too, and Confirmar says so.
class TransaccionCedible {
public:
    explicit TransaccionCedible(ado::Connection &cnn);
    // What is pending and not confirmed is rolled back.
    ~TransaccionCedible();
    TransaccionCedible(const TransaccionCedible &) = delete;
    TransaccionCedible &operator=(const TransaccionCedible &) = delete;

    // False when a commit of the call was refused; Rechazo() then holds the database's reason.
    bool Confirmar();
    const ado::Error &Rechazo() const { return m_rechazo; }

private:
    void soltar();
    void retomar();
    // Ends the pending transaction: committed while the call holds, else rolled back.
    void terminar();

    ado::Connection &m_cnn;
    bool m_abierta = false;
    bool m_fallida = false;
    ado::Error m_rechazo;
    std::optional<ui::MientrasEsperaOperador> m_espera;
};
