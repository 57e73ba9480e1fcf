#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

// A demo company of ten customers and ten cheques of each kind, for benchmarks that bring
// their own rows.
inline demo::Opciones opcionesDemoPequenia()
{
    demo::Opciones opciones;
    opciones.clientes = 10;
    opciones.chequesRecibidos = 10;
    opciones.chequesPropios = 10;
    return opciones;
}

// A demo company of `clientes` customers and a few cheques, for benchmarks over the customers.
inline demo::Opciones opcionesDemoClientes(int clientes)
{
    demo::Opciones opciones;
    opciones.clientes = clientes;
    opciones.chequesRecibidos = 100;
    opciones.chequesPropios = 10;
    return opciones;
}

// Windows are drawn offscreen unless the caller chose a platform, as in the tests.
inline void plataformaSinPantalla()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Creates the demo company in `carpeta` and opens the main connection on it, as the program
// does; false, with the reason on stderr, when either fails.
inline bool abrirBaseDemo(const QString &carpeta, const demo::Opciones &opciones)
{
    QString error;
    if (carpeta.isEmpty() || !demo::crearBaseDemo(carpeta, QString::fromLatin1(demo::kBaseDemo), opciones, &error)) {
        std::fprintf(stderr, "No se pudo crear la base de demostración: %s\n", qPrintable(error));
        return false;
    }
    const QString base = QString::fromLatin1(demo::kBaseDemo);
    gDll.gServidor = QStringLiteral("sqlite:") + carpeta;
    gDll.gDBName = base;
    gDll.gUsuario = base;
    gDll.gUserPassWord = base;
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    if (!gDll.gOpenFlag) {
        std::fprintf(stderr, "No se pudo abrir la base de demostración\n");
        return false;
    }
    return true;
}

// Reads every value of every row left in the recordset, as a window filling itself would;
// returns the rows read.
inline qint64 leerTodasLasFilas(ado::Recordset &rs)
{
    qint64 filas = 0;
    const int columnas = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < columnas; ++i)
            benchmark::DoNotOptimize(rs.Fields().Item(i).Value());
        ++filas;
    }
    return filas;
}

// The small demo company with 100,000 articles (codes 1 to 100000 right-aligned, barcodes
// 7790000000001 onwards), in `carpeta`, which also becomes the application folder.
inline bool abrirBaseConArticulos(const QString &carpeta)
{
    qputenv("VALDRIX_APPDIR", QFile::encodeName(carpeta));
    if (!abrirBaseDemo(carpeta, opcionesDemoPequenia()))
        return false;
    gDll.EjecutaConsultaSQL(QStringLiteral(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDUNIDAD) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "SELECT substr('                         ' || i, -25), 'Articulo ' || i, "
        "substr('                         ' || (7790000000000 + i), -25), 'UN' FROM n"));
    if (!gDll.gCnn().Errors().isEmpty()) {
        std::fprintf(stderr, "No se pudieron cargar los artículos: %s\n",
                     qPrintable(gDll.gCnn().Errors().Item(0).Description));
        return false;
    }
    return true;
}

// The main of a benchmark program over the 100,000-article company.
inline int correrConArticulos(int argc, char **argv)
{
    plataformaSinPantalla();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !abrirBaseConArticulos(dir.path()))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
