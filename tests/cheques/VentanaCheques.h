/*
 * Fixture for the cheque window tests. On top of BaseCheques it points the application and config
 * folders at the test company's folder, prepares the report object and the lookup masks, and
 * records every report sent through FrmValdrix::FrmEnviar in envios. It then opens a prepared,
 * active FrmValdrix. Helpers reach the window's boxes by field name, click bar items, run the
 * report to a file, and collect cheque numbers from the report's detail bands or from a SQL query.
 * TearDown undoes SetUp roughly in reverse: the window is closed before the lookup is released and
 * the variables are cleared.
 */
#pragma once

#include "BaseCheques.h"
#include "tests/support/TextoPdf.h"

#include "buttonbar/TBarRep.h"
#include "cheques/FrmValdrix.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Recordset.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

#include <memory>

class VentanaCheques : public BaseCheques {
protected:
    void SetUp() override
    {
        BaseCheques::SetUp();
        // The settings file, masks and saved window states of these tests live in the company's folder.
        qputenv("VALDRIX_APPDIR", QFile::encodeName(empresa.folder()));
        // Both variables are set before the window is opened at the end of SetUp, so it reads its
        // state from this folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(empresa.folder() + QStringLiteral("/config")));
        gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
        gReporte.setAvance([](const QString &, int, int) { return true; });
        // The start-up hands the lookup driver its masks file, written with the default masks.
        gConsulta().gRutaMascaraConsultas = ruta("consultas.kqx");
        gConsulta().gUsarMascarasConsultas = true;
        // A failed write stops SetUp before the window is opened, and gtest then skips the test
        // body.
        ASSERT_TRUE(GeneraMascarasConsultas());
        // Sent reports are kept in envios instead of going out, so tests can inspect them.
        FrmValdrix::FrmEnviar = [this](const EnvioReporte &e) { envios.append(e); };
        ventana = abrir();
    }
    void TearDown() override
    {
        // The hook is cleared first, so nothing the closing window sends reaches this fixture.
        FrmValdrix::FrmEnviar = nullptr;
        ventana.reset();
        liberarConsulta();
        qunsetenv("VALDRIX_APPDIR");
        qunsetenv("XDG_CONFIG_HOME");
        BaseCheques::TearDown();
    }

    // EXPECT instead of ASSERT because ASSERT cannot be used in a function returning a value; an
    // inactive window is still returned, with the failure recorded.
    static std::unique_ptr<FrmValdrix> abrir()
    {
        auto v = std::make_unique<FrmValdrix>();
        v->Preparar();
        v->show();
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        return v;
    }

    // qobject_cast yields null when the field's control is not a QLineEdit.
    QLineEdit *caja(const char *campo) const { return qobject_cast<QLineEdit *>(ventana->Caja(QString::fromLatin1(campo))); }
    void escribir(const char *campo, const QString &texto) const { caja(campo)->setText(texto); }
    void enfocar(const char *campo) const
    {
        // The window may have lost activation to a dialog, and a box in an inactive window does
        // not get focus.
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        caja(campo)->setFocus(Qt::OtherFocusReason);
        // Lets the focus events be delivered before the test goes on.
        QApplication::processEvents();
    }
    // Clicks a bar item with the mouse.
    void clickBarra(const char *clave) const
    {
        TBarRep *bar = ventana->TBarRep1();
        const QRect r = bar->RectanguloItem(QString::fromLatin1(clave));
        // An empty rectangle means the bar has no item with that key.
        ASSERT_FALSE(r.isEmpty()) << clave;
        QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    }
    // Runs the chosen kind's report to a file of that type; the rows stay in the report
    // object's document.
    void correrA(const QString &ruta, int tipo)
    {
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), ruta);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(tipo));
        QString error;
        // The error text the window fills in is printed if the run fails.
        ASSERT_TRUE(ventana->CmdAceptar(&error)) << error.toStdString();
    }
    void correrAPdf(const QString &pdf) { correrA(pdf, maker::Reporte::kTipoPdf); }
    // Cheque numbers of the detail rows of the last run.
    QSet<QString> numeros() const
    {
        const report::Documento &doc = gReporte.Documento();
        // If several columns have that title the last one wins; if none does, col stays -1.
        int col = -1;
        for (int i = 0; i < doc.columnas.size(); ++i)
            if (doc.columnas[i].titulo == QStringLiteral("Número"))
                col = i;
        QSet<QString> n;
        for (const report::Banda &b : doc.bandas)
            if (b.tipo == report::TipoBanda::Detalle)
                n.insert(b.celdas.value(col).trimmed());
        return n;
    }
    QSet<QString> consulta(const QString &sql) const
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(sql, rs);
        QSet<QString> n;
        for (; !rs.Eof(); rs.MoveNext())
            n.insert(rs.Fields()[0].Value().toString().trimmed());
        return n;
    }
    QString ruta(const char *nombre) const { return empresa.folder() + u'/' + QString::fromLatin1(nombre); }

    std::unique_ptr<FrmValdrix> ventana;
    QList<EnvioReporte> envios;
};
