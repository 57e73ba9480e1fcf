#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/buttonbar/EntornoPrueba.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A real company database with the main connection open on it, an empty application folder
// and home folder of their own, Windows user "juan", and a scripted operator.
class EntornoAcceso : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        ASSERT_TRUE(aplicacion.isValid() && casa.isValid());
        entorno.fijar("VALDRIX_APPDIR", aplicacion.path().toUtf8());
        entorno.fijar("HOME", casa.path().toUtf8());
        entorno.fijar("XDG_CONFIG_HOME", casa.filePath(QStringLiteral(".config")).toUtf8());
        entorno.fijar("USER", "juan");
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
    }
    void TearDown() override
    {
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
    }
    // The main connection is still open on the company it was opened on.
    void principalIntacta() const
    {
        EXPECT_EQ(gDll.gCnn().State(), ado::adStateOpen);
        EXPECT_EQ(gDll.gDBName, empresa.dbName());
        EXPECT_EQ(gDll.gServidor, empresa.server());
    }
    QString rutaBases() const { return aplicacion.filePath(QStringLiteral("BASES.TXT")); }
    // Screenshots go beside the test program in the build folder.
    static QString rutaCaptura(const QString &nombre)
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(nombre);
    }

    EmpresaPrueba empresa;
    QTemporaryDir aplicacion;
    QTemporaryDir casa;
    Entorno entorno;
    ui::OperadorGuion operador;
};
