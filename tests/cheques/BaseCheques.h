#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/Regional.h"
#include "tests/support/CapturaPantalla.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// A fresh company database with the main connection open on it and a scripted operator that
// fails the test on any prompt it did not script.
class BaseCheques : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        vb::setRegional({});
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        gDll.gEsAdmin = true;
    }
    void TearDown() override
    {
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        vb::setRegional({});
    }
    static void captura(QWidget *w, const QString &nombre) { capturaDePantalla(w, nombre); }

    EmpresaPrueba empresa;
    ui::OperadorGuion operador;
};
