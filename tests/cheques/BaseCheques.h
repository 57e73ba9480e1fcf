#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/Regional.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// Writes the widget as it is painted to the build folder's screenshots, for a person to look at.
inline void capturaDePantalla(QWidget *w, const QString &nombre)
{
    const QString destino = QStringLiteral(VALDRIX_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(destino));
    const QImage imagen = w->grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    ASSERT_TRUE(imagen.save(destino + u'/' + nombre + QStringLiteral(".png")));
}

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
