#pragma once
// The demo company as scripts/run-demo.sh leaves it, made on a fixed day so its figures are the
// same on every day the suite runs, and the environment of a desktop session under a given
// locale for the programs a test starts on it.
#include "sql/DemoData.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace demo_escritorio {

inline const QDate kDia{2026, 12, 14};

inline void copiarCarpeta(const QDir &origen, const QDir &destino)
{
    ASSERT_TRUE(QDir().mkpath(destino.path()));
    for (const QString &archivo : origen.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(origen.filePath(archivo), destino.filePath(archivo))) << archivo.toStdString();
}

// The demo database, its application folder (the report templates, the tax authority's pictures
// and the bar icons) and the demo's stored passwords, sealed with the test process's key.
inline void crear(const QString &carpeta)
{
    demo::Opciones opciones;
    opciones.hoy = kDia;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(carpeta, QString::fromLatin1(demo::kBaseDemo), opciones, &error)) << error.toStdString();
    const QDir app(carpeta);
    const QDir plantillas(QStringLiteral(VALDRIX_REPORTES));
    for (const QString &rpt : plantillas.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(plantillas.filePath(rpt), app.filePath(rpt))) << rpt.toStdString();
    const QDir programa(QStringLiteral(VALDRIX_APP_DIR));
    for (const char *imagen : {"AFIP.PNG", "ARCA.PNG"})
        ASSERT_TRUE(QFile::copy(programa.filePath(QString::fromLatin1(imagen)), app.filePath(QString::fromLatin1(imagen))));
    copiarCarpeta(QDir(programa.filePath(QStringLiteral("img_menu"))), QDir(app.filePath(QStringLiteral("img_menu"))));
}

// A session whose LANG is `locale` and no LC_* variable, so LANG alone rules its locale; its
// temporary, runtime and settings folders are under `propia`, the application folder is `app`.
inline QProcessEnvironment sesion(const QString &locale, const QString &app, const QString &propia)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const QString &clave : entorno.keys())
        if (clave.startsWith(QLatin1String("LC_")))
            entorno.remove(clave);
    entorno.insert(QStringLiteral("LANG"), locale);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("VALDRIX_APPDIR"), app);
    const QDir dir(propia);
    for (const char *sub : {"tmp", "run", "config"})
        dir.mkpath(QString::fromLatin1(sub));
    // Qt takes a runtime folder only when it is its owner's alone.
    QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    entorno.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    entorno.remove(QStringLiteral("TEMP"));
    entorno.remove(QStringLiteral("TMP"));
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    return entorno;
}

} // namespace demo_escritorio
