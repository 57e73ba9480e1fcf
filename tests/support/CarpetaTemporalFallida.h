#pragma once
// Temporary folders where the run's private folder cannot be made, for the windows that write a
// file there. A case runs the asking test again as a process of its own, in a mount namespace of
// its own, on a small tmpfs (the "disk") where the case prepares the folder "temporal". The
// process works in the disk's root, so a file written under a bare name would be seen there too;
// what is left on the disk after the process has ended is listed, the fillers and the folder
// "temporal" itself apart. A case without permission runs as user nobody: root writes there all
// the same.
#include "tests/support/MontajePropio.h"
#include "tests/support/Plazo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

struct CasoCarpetaTemporal {
    const char *nombre;
    const char *preparar;           // shell lines run in the disk's root
    const char *temp, *tmp, *tmpdir; // the environment of the write; nullptr unsets; "{}" stands for the disk
    bool otroUsuario;
    const char *carpeta; // the folder the rule gives, told in the message; nullptr: it is made, the write fails
    const char *motivo;
};

inline const std::vector<CasoCarpetaTemporal> &casosCarpetaTemporal()
{
    static const std::vector<CasoCarpetaTemporal> casos = {
        {"sin inodos", "mkdir temporal && mount -t tmpfs -o size=1m,nr_inodes=4 valdrix temporal || exit 5\n"
                       "i=0; while touch temporal/relleno$i 2>/dev/null; do i=$((i+1)); done",
         "x", "{}/temporal", nullptr, false, "{}/temporal/", "el disco está lleno"},
        {"solo lectura", "mkdir temporal && mount -t tmpfs -o ro,size=64k valdrix temporal || exit 5", "x", "{}/temporal",
         nullptr, false, "{}/temporal/", "el disco es de solo lectura"},
        {"sin permiso", "mkdir temporal && chmod 555 temporal || exit 5", "x", "{}/temporal", nullptr, true, "{}/temporal/",
         "permiso denegado"},
        {"TEMP y TMP a una carpeta que no existe", "", "x", "{}/falta", nullptr, false, "{}/falta/",
         "no existe el archivo o la carpeta"},
        // Qt gives no system folder for a TMPDIR it cannot resolve (a blank one included).
        {"TMPDIR a una carpeta que no existe", "", nullptr, nullptr, "{}/falta", false, "", "no existe el archivo o la carpeta"},
        {"ninguna carpeta", "", nullptr, "  ", " ", false, "", "no existe el archivo o la carpeta"},
        {"lleno solo por tamaño", "mkdir temporal && mount -t tmpfs -o size=64k valdrix temporal || exit 5\n"
                                  "cat /dev/zero > temporal/relleno 2>/dev/null; :",
         "x", "{}/temporal", nullptr, false, nullptr, "el disco está lleno"},
    };
    return casos;
}

// The case this process runs, or none in the test's own run.
inline const CasoCarpetaTemporal *casoCarpetaTemporalEnCurso()
{
    bool ok = false;
    const int i = qEnvironmentVariableIntValue("VALDRIX_CASO_TEMPORAL", &ok);
    return ok ? &casosCarpetaTemporal().at(size_t(i)) : nullptr;
}

// A text of the case with the disk in place of "{}".
inline QString enElDisco(const char *texto)
{
    return QString::fromUtf8(texto).replace(QStringLiteral("{}"), qEnvironmentVariable("VALDRIX_DISCO_TEMPORAL"));
}

// TEMP, TMP and TMPDIR while it lives (a null value unsets its variable); the ones before
// afterwards.
class EntornoCarpetaTemporal {
public:
    EntornoCarpetaTemporal(const QByteArray &temp, const QByteArray &tmp, const QByteArray &tmpdir)
    {
        const std::pair<const char *, QByteArray> valores[] = {{"TEMP", temp}, {"TMP", tmp}, {"TMPDIR", tmpdir}};
        for (const auto &[nombre, valor] : valores) {
            m_antes.push_back({nombre, qEnvironmentVariableIsSet(nombre), qgetenv(nombre)});
            if (valor.isNull())
                qunsetenv(nombre);
            else
                qputenv(nombre, valor);
        }
    }
    explicit EntornoCarpetaTemporal(const CasoCarpetaTemporal &caso)
        : EntornoCarpetaTemporal(valor(caso.temp), valor(caso.tmp), valor(caso.tmpdir))
    {
    }
    ~EntornoCarpetaTemporal()
    {
        for (const Variable &v : m_antes) {
            if (v.puesta)
                qputenv(v.nombre, v.valor);
            else
                qunsetenv(v.nombre);
        }
    }
    EntornoCarpetaTemporal(const EntornoCarpetaTemporal &) = delete;
    EntornoCarpetaTemporal &operator=(const EntornoCarpetaTemporal &) = delete;

private:
    struct Variable {
        const char *nombre;
        bool puesta;
        QByteArray valor;
    };
    static QByteArray valor(const char *texto) { return texto ? QFile::encodeName(enElDisco(texto)) : QByteArray(); }
    std::vector<Variable> m_antes;
};

// No temporary folder at all while it lives: TEMP unset and a TMPDIR that names no folder, which
// Qt does not take. The process works meanwhile in an empty folder of its own, where a file made
// by a bare name would show.
class SinCarpetaTemporal {
public:
    SinCarpetaTemporal() { QDir::setCurrent(m_trabajo.path()); }
    ~SinCarpetaTemporal() { QDir::setCurrent(m_antes); }
    SinCarpetaTemporal(const SinCarpetaTemporal &) = delete;
    SinCarpetaTemporal &operator=(const SinCarpetaTemporal &) = delete;

    QStringList dejado() const
    {
        return QDir(m_trabajo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_trabajo;
    const QString m_antes = QDir::currentPath();
    EntornoCarpetaTemporal m_entorno{QByteArray(), QByteArray(), QFile::encodeName(m_trabajo.filePath(QStringLiteral("falta")))};
};

// The first folder on the way to this program that other users cannot pass through (root's own
// home, where a checkout often lies); empty when there is none.
inline QString carpetaPrivadaEnElCamino()
{
    QStringList partes = QCoreApplication::applicationDirPath().split(u'/', Qt::SkipEmptyParts);
    QString camino;
    for (const QString &parte : partes) {
        camino += u'/' + parte;
        if (!(QFileInfo(camino).permissions() & QFile::ExeOther))
            return camino;
    }
    return QString();
}

// Inside the case's own mount namespace only: the private folder is covered by an open one that
// shows each of its entries as it is, so another user reaches the build, the templates and the
// test peers that lie below it and nothing else changes.
inline QString abrirCarpetaPrivada(const QString &privada, const QString &escondite)
{
    if (privada.isEmpty())
        return QString();
    return QStringLiteral("mount --bind '%1' '%2' && mount -t tmpfs -o mode=755 valdrix-abierta '%1' || exit 3\n"
                          "for e in '%2'/* '%2'/.[!.]*; do\n"
                          "  [ -e \"$e\" ] || continue\n"
                          "  n='%1'/\"$(basename \"$e\")\"\n"
                          "  if [ -d \"$e\" ]; then mkdir \"$n\"; else : > \"$n\"; fi\n"
                          "  mount --bind \"$e\" \"$n\" || exit 3\n"
                          "done\n")
        .arg(privada, escondite);
}

// Runs the test `prueba` of this program for every case: each run passes and leaves nothing on
// the disk once it has ended.
inline void porCadaCarpetaTemporal(const char *prueba)
{
    // A copy of this program that user nobody can reach, wherever the build lies.
    QTemporaryDir programas;
    const QString copia = programas.filePath(QStringLiteral("valdrix_prueba"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copia));
    ASSERT_TRUE(QFile::setPermissions(programas.path(), QFile::permissions(programas.path()) | QFile::ExeOther | QFile::ReadOther));
    ASSERT_TRUE(QDir(programas.path()).mkdir(QStringLiteral("privada")));
    const auto &casos = casosCarpetaTemporal();
    QStringList omitidos;
    for (size_t i = 0; i < casos.size(); ++i) {
        const CasoCarpetaTemporal &caso = casos[i];
        SCOPED_TRACE(caso.nombre);
        // In a user namespace of our own only the caller's user is there to take.
        if (caso.otroUsuario && ::geteuid() != 0) {
            omitidos << QString::fromUtf8(caso.nombre);
            continue;
        }
        QTemporaryDir disco;
        const QString guion =
            (caso.otroUsuario ? abrirCarpetaPrivada(carpetaPrivadaEnElCamino(), programas.filePath(QStringLiteral("privada")))
                              : QString())
            + QStringLiteral("mount -t tmpfs -o size=1m valdrix \"$1\" && cd \"$1\" || exit 3\n") + QString::fromUtf8(caso.preparar)
            + QStringLiteral("\nVALDRIX_DISCO_TEMPORAL=\"$1\" VALDRIX_CASO_TEMPORAL=$3 %1 env -u VALDRIX_KEYFILE \"$0\" "
                             "--gtest_filter=\"$2\"\n"
                             "echo \"-- $?\"\n"
                             "find . -mindepth 1 ! -name 'relleno*' ! -path ./temporal | sort")
                  .arg(caso.otroUsuario ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups") : QString());
        QProcess p;
        iniciarConMontajePropio(p, guion, {copia, disco.path(), QString::fromLatin1(prueba), QString::number(i)});
        ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        ASSERT_EQ(p.exitCode(), 0) << salida.toStdString() << p.readAllStandardError().toStdString();
        const qsizetype fin = salida.lastIndexOf(QStringLiteral("\n-- "));
        ASSERT_GT(fin, 0) << salida.toStdString();
        QStringList quedan = salida.mid(fin + 4).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(quedan.takeFirst().toStdString(), "0") << "the test failed in its own process:\n" << salida.toStdString();
        EXPECT_TRUE(salida.left(fin).trimmed().endsWith(QStringLiteral("[  PASSED  ] 1 test."))) << salida.toStdString();
        EXPECT_EQ(quedan, QStringList());
    }
    if (!omitidos.isEmpty())
        GTEST_SKIP() << "only root can take another user, needed for: " << omitidos.join(QStringLiteral(", ")).toStdString();
}
