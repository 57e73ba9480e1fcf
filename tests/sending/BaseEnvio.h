#pragma once
// The test company open on the main connection for the user ADMIN, with a scripted operator.

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ImprimirTexto.h"

#include <gtest/gtest.h>

#include <QStringList>

class BaseEnvio : public ::testing::Test {
protected:
    EmpresaPrueba empresa;
    ui::OperadorGuion operador;

    void SetUp() override
    {
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        UsuarioActual = QStringLiteral("ADMIN");
    }
    void TearDown() override { gDll.gCnn().Close(); }

    // The rows of a query, each as its values joined by "|".
    QStringList filas(const QString &sql)
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(sql, rs);
        QStringList r;
        for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                f << rs.Fields()[i].Value().toString();
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
};
