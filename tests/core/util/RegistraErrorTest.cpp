/*
 * Tests the error reporter: the log line built from a moment, routine, message and answer code,
 * the notice shown through a scripted operator, and the KQERR.LOG file appended in the temporary
 * folder chosen from TEMP and TMP. EntornoTemporal swaps TEMP and TMP for the life of one test and
 * puts them back, or unsets them, when destroyed. Each test builds one before calling
 * RegistraError or CarpetaTemporal. The operator is given its answers before the report is made,
 * and its recorded notices are compared afterwards.
 */
#include "core/util/CarpetaTemporal.h"
#include "core/util/RegistraError.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/CodePage.h"
#include "tests/support/CarpetaTemporalFallida.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// TEMP and TMP for one test, put back afterwards.
class EntornoTemporal {
public:
    // Records separately whether each variable was set, because the destructor decides from these
    // flags, not from the saved values, whether to restore a value or unset the variable.
    EntornoTemporal(const QByteArray &temp, const QByteArray &tmp)
        : m_temp(qgetenv("TEMP")), m_tmp(qgetenv("TMP")), m_habiaTemp(qEnvironmentVariableIsSet("TEMP")),
          m_habiaTmp(qEnvironmentVariableIsSet("TMP"))
    {
        // A null argument unsets the variable rather than setting it empty (see poner), which is
        // how a test asks for TEMP or TMP to be absent.
        poner("TEMP", temp);
        poner("TMP", tmp);
    }
    ~EntornoTemporal()
    {
        // A null array for a variable that was not set before makes poner unset it, leaving the
        // environment as it was before the test.
        poner("TEMP", m_habiaTemp ? m_temp : QByteArray());
        poner("TMP", m_habiaTmp ? m_tmp : QByteArray());
    }

private:
    static void poner(const char *nombre, const QByteArray &valor)
    {
        // isNull, not isEmpty: only a default-constructed array unsets the variable, while an
        // empty non-null one is put as an empty value.
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    }
    // Captured at construction and read only by the destructor.
    QByteArray m_temp, m_tmp;
    bool m_habiaTemp, m_habiaTmp;
};

// An empty array when the file cannot be opened, so a log that was never written reads as empty
// instead of failing the test.
QByteArray leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the shape of the leading timestamp is checked, because the real time of the call varies.
// The pattern covers 20 characters (10 for the date, a space, 8 for the time, a space), which is
// why the log is compared from offset 20.
const QRegularExpression kFechaHora(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d "));

} // namespace

// A fixed moment lets the whole line be compared exactly. The date is written month first: 5 March
// 2024 at 14:07:09 gives "03-05-2024 14:07:09". Each answer code gives its own word after the
// answer label, and code 1 leaves it empty. An empty routine leaves two spaces before Mensaje,
// while a given routine is written as passed.
TEST(LineaLogErrores, PiezasEnSuOrdenYPalabraDeLaRespuesta)
{
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        QString rutina;
        int respuesta;
        QByteArray esperado;
    } casos[] = {
        {QStringLiteral("- CierraRecordset"), 4,
         "03-05-2024 14:07:09 Rutina: - CierraRecordset Mensaje M Respondi\xF3 : Reintentar"},
        {QString(), 5, "03-05-2024 14:07:09 Rutina:  Mensaje M Respondi\xF3 : Ignorar"},
        {QString(), 3, "03-05-2024 14:07:09 Rutina:  Mensaje M Respondi\xF3 : Abortar"},
        {QString(), 2, "03-05-2024 14:07:09 Rutina:  Mensaje M Respondi\xF3 : Cancelar"},
        {QString(), 6, "03-05-2024 14:07:09 Rutina:  Mensaje M Respondi\xF3 : S\xED"},
        {QString(), 7, "03-05-2024 14:07:09 Rutina:  Mensaje M Respondi\xF3 : No"},
        {QString(), 1, "03-05-2024 14:07:09 Rutina:  Mensaje M Respondi\xF3 : "},
    };
    // Compared as Windows-1252 bytes, the encoding the expected lines are written in.
    for (const auto &c : casos)
        EXPECT_EQ(vb::toWindows1252(LineaLogErrores(momento, c.rutina, QStringLiteral("M"), c.respuesta)), c.esperado);
}

TEST(RegistraError, MuestraElErrorYAgregaUnaLineaAlLogDeLaCarpetaTemporal)
{
    QTemporaryDir carpeta;
    // TEMP only has to be present. TMP names the folder, and its two trailing spaces must be
    // trimmed for the log to land in the temporary directory.
    EntornoTemporal entorno("C:\\TEMP", (carpeta.path() + QStringLiteral("  ")).toLocal8Bit());
    ui::OperadorGuion operador;
    // Queued before the report; RegistraError is expected to return this answer unchanged.
    operador.responder(ui::vbRetry);

    // The description has spaces at both ends. The notice text and the log line both show it
    // trimmed.
    const int respuesta = RegistraError({-2147217900, QStringLiteral("  Sintaxis incorrecta cerca de 'FROM'. "),
                                         QStringLiteral("Microsoft OLE DB Provider for SQL Server")},
                                        BotonesErrorPorDefecto, QStringLiteral("CargarCheques"));

    EXPECT_EQ(respuesta, ui::vbRetry);
    ASSERT_EQ(operador.avisos().size(), 1);
    const auto &aviso = operador.avisos().first();
    // Fixed prefix, the error number in parentheses, then the trimmed description.
    EXPECT_EQ(aviso.texto, QStringLiteral("Ha ocurrido el Siguiente Error (-2147217900) Sintaxis incorrecta cerca de 'FROM'."));
    // The title is the source, " - ", the routine, then fixed text that keeps a trailing space.
    EXPECT_EQ(aviso.titulo,
              QStringLiteral("Microsoft OLE DB Provider for SQL Server - CargarCheques Aviso al operador!!! - 2 "));
    EXPECT_EQ(aviso.botones, 18);

    const QByteArray log = leer(carpeta.path() + QStringLiteral("/KQERR.LOG"));
    // Compared exactly, so any extra group or other permission bit fails the check.
    EXPECT_EQ(QFile::permissions(carpeta.path() + QStringLiteral("/KQERR.LOG")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
        << "the error log is created for its owner only";
    // ASSERT rather than EXPECT, because the offset comparison below means nothing unless the line
    // starts with a timestamp.
    ASSERT_TRUE(kFechaHora.match(QString::fromLatin1(log)).hasMatch()) << log.constData();
    // The routine is preceded by " - " when one is given, and the line ends with CR LF.
    EXPECT_EQ(log.mid(20), QByteArray("Rutina: - CargarCheques Mensaje Ha ocurrido el Siguiente Error (-2147217900) "
                                      "Sintaxis incorrecta cerca de 'FROM'. Respondi\xF3 : Reintentar\r\n"));

    // A second report appends its own line.
    operador.responder(ui::vbIgnore);
    // Default buttons and no routine: the log's routine field stays empty and the title carries
    // the source alone.
    RegistraError({5, QStringLiteral("Llamada a procedimiento no válida"), QStringLiteral("Valdrix")});
    // Splitting two CR LF-terminated lines on LF gives three pieces, the last one empty, and each
    // of the first two still ends in CR.
    const QList<QByteArray> lineas = leer(carpeta.path() + QStringLiteral("/KQERR.LOG")).split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[1].endsWith("Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) Llamada a procedimiento no "
                                   "v\xE1lida Respondi\xF3 : Ignorar\r"));
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Valdrix Aviso al operador!!! - 2 "));
}

// Error number 0 is expected to return 0 without showing a notice or creating the log.
TEST(RegistraError, ErrorCeroNoMuestraNiEscribeNada)
{
    QTemporaryDir carpeta;
    EntornoTemporal entorno("C:\\TEMP", carpeta.path().toLocal8Bit());
    ui::OperadorGuion operador;
    EXPECT_EQ(RegistraError({0, QStringLiteral("nada"), QStringLiteral("Valdrix")}), 0);
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_TRUE(leer(carpeta.path() + QStringLiteral("/KQERR.LOG")).isEmpty());
}

// With only an OK button the call returns vbOK, yet the answer word in the log is empty, as with
// code 1 in the line test.
TEST(RegistraError, SoloAceptarDevuelveUnoYLaPalabraQuedaVacia)
{
    QTemporaryDir carpeta;
    EntornoTemporal entorno("C:\\TEMP", carpeta.path().toLocal8Bit());
    ui::OperadorGuion operador;
    // No queued answer here; the operator accepts the notice.
    operador.aceptarAvisos();
    EXPECT_EQ(RegistraError({91, QStringLiteral("Variable de objeto no establecida"), QStringLiteral("Valdrix")},
                            ui::vbOKOnly),
              ui::vbOK);
    EXPECT_TRUE(leer(carpeta.path() + QStringLiteral("/KQERR.LOG")).endsWith("Respondi\xF3 : \r\n"));
}

// TMP names a folder that does not exist. The report must still return the operator's answer
// without failing.
TEST(RegistraError, UnLogQueNoSePuedeEscribirSePierdeEnSilencio)
{
    EntornoTemporal entorno("C:\\TEMP", "/no/existe/esta/carpeta");
    ui::OperadorGuion operador;
    operador.responder(ui::vbAbort);
    EXPECT_EQ(RegistraError({13, QStringLiteral("No coinciden los tipos"), QStringLiteral("Valdrix")}), ui::vbAbort);
}

// TMP counts only while TEMP is also set. Otherwise the result is the system temporary path with a
// slash added.
TEST(CarpetaTemporal, TmpSoloCuentaCuandoTempEstaPuesta)
{
    const QString sistema = QDir::tempPath() + u'/';
    {
        // Spaces around TMP are dropped, and a slash already at the end is not doubled.
        EntornoTemporal entorno("C:\\TEMP", "  /var/tmp/valdrix/ ");
        EXPECT_EQ(CarpetaTemporal(), QStringLiteral("/var/tmp/valdrix/"));
    }
    {
        EntornoTemporal entorno("C:\\TEMP", QByteArray());
        EXPECT_EQ(CarpetaTemporal(), sistema);
    }
    {
        // TMP without TEMP is ignored.
        EntornoTemporal entorno(QByteArray(), "/var/tmp/valdrix");
        EXPECT_EQ(CarpetaTemporal(), sistema);
    }
}

// A TMPDIR that names no folder leaves the system without one: then there is no temporary folder,
// never the filesystem's root, and the error log is not written anywhere else.
TEST(CarpetaTemporal, SinCarpetaDelSistemaNoHayNingunaNiLog)
{
    // While sinCarpeta lives, the system reports no temporary folder. Its dejado list is checked
    // at the end to be empty after the reports and AnotaError.
    const SinCarpetaTemporal sinCarpeta;
    EXPECT_EQ(maker::Sistema().CarpetaTemporal(), QString());
    EXPECT_EQ(CarpetaTemporal(), QString());
    {
        // A blank TMP with TEMP set also gives no folder.
        EntornoTemporal entorno("C:\\TEMP", "   ");
        EXPECT_EQ(CarpetaTemporal(), QString());
    }
    ui::OperadorGuion operador;
    operador.responder(ui::vbIgnore);
    // With no folder the operator's answer is still returned.
    EXPECT_EQ(RegistraError({13, QStringLiteral("No coinciden los tipos"), QStringLiteral("Valdrix")}), ui::vbIgnore);
    EXPECT_EQ(RegistraError({0, QString(), QString()}), 0);
    // AnotaError is expected to leave nothing behind either.
    AnotaError({13, QStringLiteral("No coinciden los tipos"), QStringLiteral("Valdrix")}, QStringLiteral("Prueba"));
    EXPECT_EQ(sinCarpeta.dejado(), QStringList());
}
