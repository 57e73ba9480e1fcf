/*
 * A fixture for BusquedaCodigo tests against a fresh company database. SetUp resets the shared
 * module, seeds TA_ESTADOS and TA_TAREAS, records every code the box hands over, then sizes and
 * shows the box. TearDown resets the shared module again, so no state carries into the next test.
 * The helpers expect this order: abrir() connects the box, preparar() picks the table, and
 * teclear() types into the text box, after which lineas() reads the rows.
 */
#pragma once

#include "codesearch/BusquedaCodigo.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/EmpresaPrueba.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// A code search box on a fresh company database, with the scripted operator and every code it
// hands over.
class CajaBusqueda : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        // Codes are stored right-aligned to four characters, the same shape FmtLeerCodigo gives a
        // number.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   1', 'Pendiente'), ('  12', 'Cerrado'),"
            " ('1234', 'Antiguo');"
            "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'D010301'), ('ADMIN', 'D010160');"));
        // The lambda reads caja.Codigo when the signal fires, so codigos keeps each handed-over
        // code in order, empty ones included.
        QObject::connect(&caja, &BusquedaCodigo::CodigoObtenido, [this] { codigos << caja.Codigo; });
        // With integer division these are 266 by 124 pixels.
        caja.resize(4000 / 15, 1870 / 15);
        caja.show();
    }
    void TearDown() override { reiniciarModuloCompartido(); }

    QString cadena(const QString &base) const
    {
        // The base is used as database, user and password, so cadena("NOEXISTE") gives
        // "...;Database=NOEXISTE;User ID=NOEXISTE;Password=NOEXISTE;".
        return QStringLiteral("Provider=SQLOLEDB;Data Source=") + empresa.server() + QStringLiteral(";Database=")
            + base + QStringLiteral(";User ID=") + base + QStringLiteral(";Password=") + base + u';';
    }

    void abrir()
    {
        caja.setConnString(cadena(empresa.dbName()));
        caja.AbrirConexion();
        // A failed ASSERT here returns only from abrir; the calling test goes on.
        ASSERT_TRUE(caja.Conectado());
    }

    // BusquedaDisponible takes a non-const reference, so the name is copied first.
    bool preparar(const QString &tabla)
    {
        QString tb = tabla;
        return caja.BusquedaDisponible(tb);
    }

    // QTest knows the keys of ASCII characters only: any other goes as the text of its key event,
    // as a keyboard sends it.
    void teclear(const QString &texto)
    {
        for (const QChar c : texto) {
            // For example, 'a' goes through keyClick, while 'ó' goes as Key_unknown carrying the
            // text "ó".
            if (c.unicode() < 0x80)
                QTest::keyClick(caja.TxtBusqueda(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, caja.TxtBusqueda(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void tecla(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }

    QStringList lineas() const
    {
        QStringList r;
        for (int i = 0; i < caja.LstBusqueda()->count(); ++i)
            r << caja.LstBusqueda()->item(i)->text();
        return r;
    }

    // This is the expected shape of a list row: for example, linea("Banco Macro", "285") is "Banco
    // Macro", then 50 blanks, then "285".
    static QString linea(const QString &descripcion, const QString &codigo)
    {
        return descripcion + QString(50, QLatin1Char(' ')) + codigo;
    }

    EmpresaPrueba empresa;
    // Records each warning shown and answers it with whatever responder() queued.
    ui::OperadorGuion operador;
    BusquedaCodigo caja;
    QStringList codigos;
};
