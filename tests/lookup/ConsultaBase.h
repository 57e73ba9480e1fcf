#pragma once

#include "core/db/ModuloCompartido.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascarasConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/Regional.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QDir>
#include <gtest/gtest.h>

// A fresh company database with the main connection open on it, the application folder in
// the database's folder with the default masks file, a new lookup driver as the start-up
// leaves it, and a scripted operator that fails the test on any unexpected prompt.
class ConsultaBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        liberarConsulta();
        vb::setRegional({});
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        gDll.gEsAdmin = true;
        Lib_ClsCons3 &c = gConsulta();
        c.gConnString = gDll.gConnString;
        c.gUsarMascarasConsultas = true;
        c.gRutaMascaraConsultas = rutaMascaras();
        GeneraMascarasConsultas();
    }
    void TearDown() override
    {
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        liberarConsulta();
        reiniciarModuloCompartido();
        vb::setRegional({});
        qunsetenv("VALDRIX_APPDIR");
    }
    QString rutaMascaras() const { return empresa.folder() + QStringLiteral("/consultas.kqx"); }
    void escribirConfig(const QString &clave, const QString &valor)
    {
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                                        "VALUES ('DATOS', '%1', '%2', 0)")
                             .arg(clave, valor));
    }
    // The first column of every row of a query.
    QStringList columna(const QString &sql)
    {
        QStringList valores;
        ado::Recordset rs;
        gDll.AbrirRecordset(sql, rs);
        while (rs.State() == ado::adStateOpen && !rs.Eof()) {
            valores.append(rs.Fields()[0].Value().toString());
            rs.MoveNext();
        }
        if (rs.State() == ado::adStateOpen)
            gDll.CierraRecordset(rs);
        return valores;
    }

    EmpresaPrueba empresa;
    ui::OperadorGuion operador;
};
