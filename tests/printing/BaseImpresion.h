#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A fresh company with the main connection open, the company's folder as application folder,
// a fixed Windows user name and a scripted operator that fails the test on any unexpected prompt.
class BaseImpresion : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        m_usuarioAntes = qgetenv("USER");
        qputenv("USER", "cajero");
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        clave = maker::Sistema().NombreEquipo() + QStringLiteral("|cajero");
    }
    void TearDown() override
    {
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
        qputenv("USER", m_usuarioAntes);
    }
    // Every row of a query on the company database, columns joined by "|" (Null as "<null>").
    QStringList filas(const QString &sql)
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(sql, rs);
        QStringList resultado;
        if (rs.State() != ado::adStateOpen)
            return {QStringLiteral("<no abre>")};
        while (!rs.Eof()) {
            QStringList columnas;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const QVariant v = rs.Fields()[i].Value();
                columnas << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            resultado << columnas.join(u'|');
            rs.MoveNext();
        }
        gDll.CierraRecordset(rs);
        return resultado;
    }
    // A file of the application folder (or below it) with a little content.
    QString archivo(const QString &nombre)
    {
        const QString ruta = empresa.folder() + u'/' + nombre;
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write("plantilla");
        return ruta;
    }

    EmpresaPrueba empresa;
    ui::OperadorGuion operador;
    QString clave;

private:
    QByteArray m_usuarioAntes;
};
