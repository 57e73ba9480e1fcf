#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/EmpresaPrueba.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A fresh company database with the main and statistics objects open on it, and a scripted
// operator that fails the test on any unexpected prompt.
class BaseAbierta : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        abrir(gDll, empresa.dbName());
        abrir(gDllEstadisticas, empresa.statsDbName());
        ASSERT_TRUE(gDll.gOpenFlag);
        ASSERT_TRUE(gDllEstadisticas.gOpenFlag);
    }
    void TearDown() override
    {
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
    }
    void abrir(DB_Dll &db, const QString &base)
    {
        db.gServidor = empresa.server();
        db.gDBName = base;
        db.gUsuario = base;
        db.gUserPassWord = base;
        db.OpenServerADODB(false, 3, QString(), false, false);
    }
    // The first column of the first row of a query on the company database ("<none>" if none).
    QString valor(const QString &sql)
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(sql, rs);
        if (rs.State() != ado::adStateOpen || (rs.Bof() && rs.Eof()))
            return QStringLiteral("<none>");
        const QVariant v = rs.Fields()[0].Value();
        gDll.CierraRecordset(rs);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    EmpresaPrueba empresa;
    ui::OperadorGuion operador;
};
