/*
 * Exercises EnvioOutlook, which writes the HTML body to a temporary file and runs the program at
 * RutaPrograma with --to, --subject, --body-file, --log-file, --html and optionally --attach. It
 * waits up to a time limit and logs each step to a file under TEMP. The Outlook fixture gives each
 * test its own app folder and TEMP/TMP. instalarSustituto puts a script at the program path; the
 * script records its arguments, body and pid as llamada_<pid>.json and ends as STANDIN_MODO says.
 * Outcomes are read from the three callbacks, the operator's notices, that record and the parsed
 * log, and free-standing tests cover quoting, temporary names and SaveUtf8.
 */
#include "sending/EnvioOutlook.h"

#include "platform/ui/OperadorGuion.h"
#include "sending/FrmMsgBox.h"

#include "tests/support/ImprimirTexto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace {

// A stand-in of the Outlook program: records its arguments and the body file, writes to both
// outputs and ends as STANDIN_MODO says ("0", "2" or "colgar").
const char *const kSustituto = R"(#!%1
import json, os, sys, time
carpeta = os.path.dirname(os.path.abspath(__file__))
args = sys.argv[1:]
cuerpo = open(args[args.index("--body-file") + 1], "rb").read().decode("utf-8")
with open(os.path.join(carpeta, "llamada_%d.json" % os.getpid()), "w") as f:
    json.dump({"args": args, "cuerpo": cuerpo, "pid": os.getpid()}, f)
modo = os.environ.get("STANDIN_MODO", "0")
print("procesando")
sys.stdout.flush()
if modo == "colgar":
    time.sleep(300)
if modo == "2":
    print("Outlook no responde", file=sys.stderr)
    sys.exit(2)
print("enviado")
)";

// An unreadable or missing file reads as an empty array, so a comparison fails instead of the test
// stopping.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Outlook : public ::testing::Test {
protected:
    // app backs VALDRIX_APPDIR, where the program and its call records live. temp backs TEMP and
    // TMP, so the body and log files land in it and the last test can check that nothing was
    // created.
    QTemporaryDir app;
    QTemporaryDir temp;
    ui::OperadorGuion operador;
    int correctos = 0;
    int fallidos = 0;
    // Collects each text passed to Fallo, in call order.
    QStringList fallos;
    EnvioOutlook::Ventana v;

    void SetUp() override
    {
        qputenv("VALDRIX_APPDIR", app.path().toUtf8());
        qputenv("TEMP", temp.path().toUtf8());
        qputenv("TMP", temp.path().toUtf8());
        // The inputs carry spaces around them, quotes and shell characters, so the tests show
        // trimming, sentence-casing of the subject and that the text reaches the program
        // unchanged.
        v.Para = QStringLiteral(" uno@cliente.test;dos@cliente.test ");
        v.Asunto = QStringLiteral("SALDO \"al día\" DE CUENTA ");
        v.Mensaje = QStringLiteral("Señores:\r\nadjuntamos el saldo; `rm -rf` $(x)");
        v.Adjunto = QStringLiteral(" /tmp/a b.pdf;/tmp/c.pdf ");
        v.EnvioCorrecto = [this] { ++correctos; };
        // Only the exit-code-2 case reaches this handler, so it checks that exact reason each
        // time.
        v.EnvioFallido = [this](const QString &motivo) {
            ++fallidos;
            EXPECT_EQ(motivo, QStringLiteral("EXE devolvió código 2"));
        };
        v.Fallo = [this](const QString &t) { fallos << t; };
    }
    void TearDown() override
    {
        qunsetenv("VALDRIX_APPDIR");
        qunsetenv("TEMP");
        qunsetenv("TMP");
        qunsetenv("STANDIN_MODO");
    }

    // STANDIN_MODO is set before the script is written, and the script inherits it when
    // EnvioOutlook starts it. The %1 slot gets the interpreter path, and the owner execute bit
    // lets the file run directly.
    void instalarSustituto(const char *modo)
    {
        qputenv("STANDIN_MODO", modo);
        QFile f(EnvioOutlook::RutaPrograma());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString::fromLatin1(kSustituto).arg(QStringLiteral(VALDRIX_PYTHON3)).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Returns an empty object unless exactly one call record exists, so both "never ran" and "ran
    // twice" read as empty.
    QJsonObject llamada() const
    {
        const QStringList l = QDir(app.path()).entryList({QStringLiteral("llamada_*.json")});
        if (l.size() != 1)
            return {};
        QFile f(app.path() + QLatin1Char('/') + l.first());
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    // Log lines are split on CRLF. A line is a new entry when it is longer than 22 characters with
    // '-' at index 4 and " | " at 19 to 21, and its text from index 22 is kept. Any other
    // non-empty line is joined to the previous entry with '\n', so "STDOUT:" and the program's
    // output become one entry such as "STDOUT:\nprocesando\nenviado".
    static QStringList lineasLog(const QString &log)
    {
        QFile f(log);
        f.open(QIODevice::ReadOnly);
        QStringList r;
        // Each line starts with its time stamp; only the texts after " | " are compared.
        for (const QString &l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
            if (l.size() > 22 && l.at(4) == QLatin1Char('-') && l.mid(19, 3) == QStringLiteral(" | "))
                r << l.mid(22);
            else if (!l.isEmpty())
                r.last() += QStringLiteral("\n") + l;
        return r;
    }
};

} // namespace

// EntreComillas wraps the text in quotes and doubles inner ones: a "b" c becomes "a ""b"" c".
// TempFilePath builds TEMP/valdrix-XXXXXX/<prefix>_<8 digits>_<6 digits>_<1 to 7 digits>.<ext>,
// inside a folder that only its owner can read, write or enter. An extension given with its dot
// still ends the name.
TEST(OutlookAyudas, ComillasYNombres)
{
    EXPECT_EQ(EntreComillas(QStringLiteral("a \"b\" c")), QStringLiteral("\"a \"\"b\"\" c\""));
    qputenv("TEMP", "/tmp");
    qputenv("TMP", "/tmp");
    const QString n = TempFilePath(QStringLiteral("brivola_mail_body"), QStringLiteral("html"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/tmp/valdrix-\\w{6}/brivola_mail_body_\\d{8}_\\d{6}_\\d{1,7}\\.html$")).match(n).hasMatch()) << n.toStdString();
    EXPECT_EQ(QFile::permissions(QFileInfo(n).path()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser)
        << "the mail body lies in the run's private folder";
    EXPECT_TRUE(TempFilePath(QStringLiteral("x"), QStringLiteral(".log")).endsWith(QStringLiteral(".log")));
    qunsetenv("TEMP");
    qunsetenv("TMP");
}

// SaveUtf8 refuses a path that is an existing link and leaves the link's target untouched. It
// creates a new file readable and writable by the owner only, and it never replaces a file that
// already exists.
TEST(OutlookAyudas, ElCuerpoSeCreaNuevoYSoloParaSuDuenio)
{
    QTemporaryDir carpeta;
    const QString victima = carpeta.filePath(QStringLiteral("victima.txt"));
    QFile f(victima);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intacto");
    f.close();
    const QString enlace = carpeta.filePath(QStringLiteral("cuerpo.html"));
    ASSERT_TRUE(QFile::link(victima, enlace));
    EXPECT_FALSE(SaveUtf8(enlace, QStringLiteral("<p>datos</p>"))) << "an existing link is never followed";
    EXPECT_EQ(leer(victima), QByteArray("intacto"));

    const QString nuevo = carpeta.filePath(QStringLiteral("nuevo.html"));
    ASSERT_TRUE(SaveUtf8(nuevo, QStringLiteral("<p>Señores</p>")));
    EXPECT_EQ(leer(nuevo), QStringLiteral("<p>Señores</p>").toUtf8());
    EXPECT_EQ(QFile::permissions(nuevo),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(SaveUtf8(nuevo, QStringLiteral("otro"))) << "an existing file is not replaced";
}

// Checks the exact argument order, with the values trimmed, the subject in sentence case and
// --attach last. The body file is deleted after a success, and the log in TEMP records the start,
// the command, the exit code, the output and the final OK.
TEST_F(Outlook, EnvioCorrectoConLosArgumentosExactos)
{
    instalarSustituto("0");
    EnvioOutlook e;
    EXPECT_EQ(e.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::Enviado);
    EXPECT_EQ(correctos, 1);
    EXPECT_EQ(fallidos, 0);
    EXPECT_TRUE(fallos.isEmpty());
    const QJsonObject l = llamada();
    const QStringList esperados{QStringLiteral("--to"), QStringLiteral("uno@cliente.test;dos@cliente.test"),
                                QStringLiteral("--subject"), QStringLiteral("Saldo \"al día\" de cuenta"),
                                QStringLiteral("--body-file"), e.ArchivoCuerpo(),
                                QStringLiteral("--log-file"), e.ArchivoLog(),
                                QStringLiteral("--html"), QStringLiteral("--attach"),
                                QStringLiteral("/tmp/a b.pdf;/tmp/c.pdf")};
    EXPECT_EQ(l.value(QStringLiteral("args")).toVariant().toStringList(), esperados);
    EXPECT_EQ(l.value(QStringLiteral("cuerpo")).toString(),
              QStringLiteral("<HTML><BODY>Señores:<BR>\nadjuntamos el saldo; `rm -rf` $(x)</BODY></HTML>"));
    EXPECT_FALSE(QFile::exists(e.ArchivoCuerpo()));
    EXPECT_TRUE(e.ArchivoLog().startsWith(temp.path()));
    const QString programa = EnvioOutlook::RutaPrograma();
    // The logged command puts each value in quotes with inner quotes doubled, and there are two
    // spaces between the program and --to.
    EXPECT_EQ(lineasLog(e.ArchivoLog()),
              QStringList({QStringLiteral("INICIO - bodyFile=") + e.ArchivoCuerpo(),
                           QStringLiteral("CMD=\"%1\"  --to \"uno@cliente.test;dos@cliente.test\" --subject "
                                          "\"Saldo \"\"al día\"\" de cuenta\" --body-file \"%2\" --log-file \"%3\" --html "
                                          "--attach \"/tmp/a b.pdf;/tmp/c.pdf\"")
                               .arg(programa, e.ArchivoCuerpo(), e.ArchivoLog()),
                           QStringLiteral("ExitCode=0"), QStringLiteral("STDOUT:\nprocesando\nenviado"),
                           QStringLiteral("OK - enviado.")}));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// Exit code 2 gives one notice with a fixed code, the log path and the program's stderr. Abort
// keeps the body file for inspection. With no attachment the command ends at --html, and no OK
// line is logged.
TEST_F(Outlook, CodigoDosInformaYConservaElCuerpoSiSeAbandona)
{
    instalarSustituto("2");
    v.Adjunto.clear();
    operador.responder(ui::vbAbort);
    EnvioOutlook e;
    EXPECT_EQ(e.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::Fallido);
    EXPECT_EQ(correctos, 0);
    EXPECT_EQ(fallidos, 1);
    EXPECT_TRUE(fallos.isEmpty()); // the failure handler writes the one row
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto,
              QStringLiteral("Ha ocurrido el Siguiente Error (-2147221501) EXE devolvió código 2\r\nLog: %1\r\n"
                             "Outlook no responde\r\n")
                  .arg(e.ArchivoLog()));
    EXPECT_TRUE(QFile::exists(e.ArchivoCuerpo()));
    const QStringList log = lineasLog(e.ArchivoLog());
    EXPECT_TRUE(log.at(1).endsWith(QStringLiteral("--html"))) << log.at(1).toStdString();
    EXPECT_EQ(log.at(2), QStringLiteral("ExitCode=2"));
    EXPECT_EQ(log.at(3), QStringLiteral("STDOUT:\nprocesando"));
    EXPECT_EQ(log.at(4), QStringLiteral("STDERR:\nOutlook no responde"));
    EXPECT_FALSE(log.contains(QStringLiteral("OK - enviado.")));

    // Ignore goes on: the body file is removed and no second row is written.
    QDir(app.path()).removeRecursively();
    // Wiping the app folder also removes the script, so it is installed again before the second
    // run.
    QDir().mkpath(app.path());
    instalarSustituto("2");
    operador.responder(ui::vbIgnore);
    EnvioOutlook otra;
    EXPECT_EQ(otra.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::Fallido);
    EXPECT_EQ(fallidos, 2);
    EXPECT_TRUE(fallos.isEmpty());
    EXPECT_FALSE(QFile::exists(otra.ArchivoCuerpo()));
}

// The program hangs past a 1500 ms limit, so the result is TiempoAgotado. Fallo is called once
// with the timeout text and the log path, which Descripcion also returns. The code stops only its
// own process, the body file is kept, and neither success nor failure counts.
TEST_F(Outlook, ColgadoSoloTerminaNuestroProceso)
{
    instalarSustituto("colgar");
    // Another copy of the same program, not ours, keeps running.
    QProcess ajeno;
    // This copy uses the program's own path as --body-file, so the script's read of the body
    // succeeds and it writes a record before sleeping.
    ajeno.start(EnvioOutlook::RutaPrograma(), {QStringLiteral("--body-file"), EnvioOutlook::RutaPrograma()});
    ASSERT_TRUE(ajeno.waitForStarted());
    // Waits up to 10 s for the other copy's record, then renames it so that llamada sees only the
    // record of the process under test.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(app.path()).entryList({QStringLiteral("llamada_*.json")}).size() == 1, 10000);
    const QString delAjeno = QDir(app.path()).entryList({QStringLiteral("llamada_*.json")}).first();
    QFile::rename(app.path() + QLatin1Char('/') + delAjeno, app.path() + QStringLiteral("/ajeno.json"));

    EnvioOutlook e;
    e.setLimiteMs(1500);
    EXPECT_EQ(e.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::TiempoAgotado);
    EXPECT_EQ(correctos + fallidos, 0);
    ASSERT_EQ(fallos.size(), 1);
    EXPECT_EQ(fallos[0], QStringLiteral("Timeout esperando envío por Outlook. Revisá Outlook (alertas / modal). Log: ")
                             + e.ArchivoLog());
    EXPECT_EQ(e.Descripcion(), fallos[0]);
    const qint64 pid = llamada().value(QStringLiteral("pid")).toInteger();
    ASSERT_GT(pid, 0);
    // Signal 0 only probes whether the pid exists; a non-zero return means the process is gone.
    EXPECT_NE(::kill(pid_t(pid), 0), 0); // ours is gone
    EXPECT_EQ(ajeno.state(), QProcess::Running);
    EXPECT_TRUE(lineasLog(e.ArchivoLog()).contains(QStringLiteral("TIMEOUT esperando EXE. Se intenta taskkill.")));
    EXPECT_TRUE(QFile::exists(e.ArchivoCuerpo()));
    ajeno.kill();
    ajeno.waitForFinished();
}

// A missing program shows a FrmMsgBox titled AVISO AL OPERADOR, with its first image visible, and
// passes the missing path to Fallo. A blank recipient then fails before anything runs, and no file
// is created in TEMP.
TEST_F(Outlook, ProgramaQueFaltaYDestinatarioVacio)
{
    // The handler runs when the box is shown and presses Aceptar, so the modal returns.
    operador.alMostrar(QStringLiteral("FrmMsgBox"), [](QWidget *w) {
        auto *m = static_cast<FrmMsgBox *>(w);
        EXPECT_EQ(m->windowTitle(), QStringLiteral("AVISO AL OPERADOR"));
        EXPECT_FALSE(m->Image1[0]->isHidden());
        m->CmdAceptar->click();
    });
    EnvioOutlook e;
    EXPECT_EQ(e.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::SinPrograma);
    EXPECT_EQ(fallos, QStringList{QStringLiteral("NO SE ENCUENTRA EL ARCHIVO:") + EnvioOutlook::RutaPrograma()});
    EXPECT_EQ(operador.ventanas(), QStringList{QStringLiteral("FrmMsgBox")});

    // Silent: no box at all, still one failure row.
    v.Silencioso = true;
    // In silent mode Fallo is still called once, but no window is added.
    fallos.clear();
    EXPECT_EQ(e.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::SinPrograma);
    EXPECT_EQ(fallos.size(), 1);
    EXPECT_EQ(operador.ventanas().size(), 1);

    // Now the program exists, and Para is only spaces, which counts as empty after trimming. The
    // result is SinDestinatario, with a notice carrying a fixed code and the --to text.
    instalarSustituto("0");
    v.Silencioso = false;
    v.Para = QStringLiteral("   ");
    fallos.clear();
    operador.responder(ui::vbOK);
    EXPECT_EQ(e.EnviarDesdeOutLook(v), EnvioOutlook::Resultado::SinDestinatario);
    EXPECT_EQ(fallos, QStringList{QStringLiteral("Destinatario vacío (--to).")});
    EXPECT_EQ(operador.avisos().last().texto,
              QStringLiteral("Ha ocurrido el Siguiente Error (-2147221494) Destinatario vacío (--to)."));
    EXPECT_TRUE(llamada().isEmpty());
    // No call record and an empty TEMP show that the check comes before the body or log file is
    // written.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}
