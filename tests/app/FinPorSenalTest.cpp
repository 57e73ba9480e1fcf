#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/Plazo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

const struct {
    int numero;
    const char *nombre;
} kSenales[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};

// A child of the test with its own temporary folder; Qt's runtime folder is kept apart from it.
QProcessEnvironment entornoCon(const QTemporaryDir &temporal)
{
    static QTemporaryDir ejecucion;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), ejecucion.path());
    entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
    entorno.remove(QStringLiteral("TEMP"));
    entorno.remove(QStringLiteral("TMP"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return entorno;
}

QStringList restos(const QTemporaryDir &temporal)
{
    return QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void terminaComoAlCerrar(QProcess &p, int senal)
{
    ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), senal), 0);
    ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the signal killed the program";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Each signal ends the program with a write under way and a box up: the box's answer never
// runs, the write is not committed, and the private temporary folder with its report goes.
TEST(FinPorSenal, CadaSenalCierraSinConfirmarNiDejarTemporales)
{
    EmpresaPrueba empresa;
    for (const auto &s : kSenales) {
        SCOPED_TRACE(s.nombre);
        QTemporaryDir temporal;
        ASSERT_TRUE(temporal.isValid());
        QProcess p;
        p.setProcessEnvironment(entornoCon(temporal));
        p.start(QStringLiteral(VALDRIX_CIERRE_POR_SENAL), {empresa.folder(), empresa.dbName()});
        ASSERT_TRUE(p.waitForStarted(plazo::kProgramaMs));
        while (!p.canReadLine() && p.waitForReadyRead(plazo::kProgramaMs)) {
        }
        const QString archivo = QString::fromLocal8Bit(p.readLine()).trimmed();
        ASSERT_TRUE(archivo.startsWith(temporal.path() + QStringLiteral("/valdrix-"))) << archivo.toStdString()
                                                                                      << p.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(archivo));

        terminaComoAlCerrar(p, s.numero);
        EXPECT_EQ(restos(temporal), QStringList());

        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'SENAL'"), rs);
        ASSERT_EQ(rs.State(), ado::adStateOpen);
        EXPECT_EQ(rs.Fields()[0].Value().toInt(), 0);
        rs.Close();
        reiniciarModuloCompartido();
    }
}

// Whether the process has its own handler of the signal (the kernel's list of caught signals).
bool atrapa(qint64 pid, int senal)
{
    QFile estado(QStringLiteral("/proc/%1/status").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("SigCgt:"))
            return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (senal - 1)) & 1;
    return false;
}

// The program itself, started by the launcher's hand-off on the company: each signal ends it as
// the close of its window does, with nothing left in its temporary folder.
TEST(FinPorSenal, ElProgramaTerminaComoAlCerrarSuVentana)
{
    EmpresaPrueba empresa;
    const QString linea = QStringLiteral(" ; @server=sqlite:%1; @dbname=%2; @usuario=ADMIN; @Password=%2; "
                                         "@ParametroAdicional=; briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;")
                              .arg(empresa.folder(), empresa.dbName());
    for (const auto &s : kSenales) {
        SCOPED_TRACE(s.nombre);
        QTemporaryDir temporal;
        ASSERT_TRUE(temporal.isValid());
        QProcessEnvironment entorno = entornoCon(temporal);
        entorno.insert(QStringLiteral("VALDRIX_APPDIR"), empresa.folder());
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(VALDRIX_EXE), {linea});
        ASSERT_TRUE(p.waitForStarted(plazo::kProgramaMs));
        const QDeadlineTimer plazoListo(plazo::kProgramaMs);
        while (p.state() == QProcess::Running && !atrapa(p.processId(), s.numero) && !plazoListo.hasExpired())
            QThread::msleep(20);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        ASSERT_TRUE(atrapa(p.processId(), s.numero));
        terminaComoAlCerrar(p, s.numero);
        EXPECT_EQ(restos(temporal), QStringList());
    }
}

} // namespace
