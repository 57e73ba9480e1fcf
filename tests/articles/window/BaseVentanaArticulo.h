#pragma once

#include "articles/window/FrmArtAlta.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/Regional.h"
#include "tests/support/CapturaPantalla.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QtTest>
#include <gtest/gtest.h>

#include <memory>

// A fresh company with the main connection open, the application folder in the company's
// folder and a scripted operator that fails the test on any prompt it did not script.
class BaseVentanaArticulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        vb::setRegional({});
        qputenv("VALDRIX_APPDIR", QFile::encodeName(empresa.folder()));
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        gDll.gEsAdmin = true;
        UsuarioActual = QStringLiteral("OPERADOR");
        IdentidadEquipo = QStringLiteral("CAJA1|OPERADOR");
    }
    void TearDown() override
    {
        ventana.reset();
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        vb::setRegional({});
        qunsetenv("VALDRIX_APPDIR");
    }

    // A configuration row of group DATOS, written or replaced.
    void config(const QString &clave, const QString &valor) const
    {
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave));
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', '%1', '%2')")
                             .arg(clave, valor));
    }

    // The window as a caller opens it: options set, PonerCodigo, shown (not modally).
    FrmArtAlta &abrir(const QString &codigo = QString(), bool desdeConsulta = false)
    {
        ventana = std::make_unique<FrmArtAlta>();
        ventana->DesdeConsulta = desdeConsulta;
        ventana->CodArtNuevo = codigo;
        ventana->PonerCodigo();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QApplication::processEvents();
        return *ventana;
    }

    QLineEdit *caja(const char *campo) const { return ventana->Campo(QString::fromLatin1(campo)); }
    // The focus to a box, the window made active first (a closed lookup may have left it inactive).
    void enfocar(const char *campo) const
    {
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        caja(campo)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    static void captura(QWidget *w, const QString &nombre) { capturaDePantalla(w, nombre); }

    EmpresaPrueba empresa;
    ui::OperadorGuion operador;
    std::unique_ptr<FrmArtAlta> ventana;
};
