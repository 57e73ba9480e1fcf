// HTML, RTF and spreadsheet outputs read back.
#include "DocumentoPrueba.h"

#include "platform/report/Salidas.h"
#include "platform/vb/CodePage.h"
#include "tests/support/Plazo.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace report;

namespace {

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The plain text of an RTF file: destinations starting with \* and the font, info and picture
// groups are skipped; \par, \row and \line end a line; \cell separates with a tab.
QString textoRtf(const QByteArray &rtf)
{
    QString out;
    std::vector<bool> saltar{false};
    int saltarCaracteres = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            saltar.push_back(saltar.back());
            continue;
        }
        if (c == '}') {
            saltar.pop_back();
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (saltarCaracteres > 0)
                --saltarCaracteres;
            else if (!saltar.back())
                out += QLatin1Char(c);
            continue;
        }
        const char d = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        if (d == '\\' || d == '{' || d == '}') {
            if (!saltar.back())
                out += QLatin1Char(d);
            ++i;
            continue;
        }
        if (d == '\'') {
            if (!saltar.back())
                out += vb::fromWindows1252(QByteArray::fromHex(rtf.mid(i + 2, 2)));
            i += 3;
            continue;
        }
        if (d == '*') {
            saltar.back() = true;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
            ++j;
        const QByteArray palabra = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < rtf.size() && rtf[k] == '-')
            ++k;
        while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
            ++k;
        const QByteArray numero = rtf.mid(j, k - j);
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        i = k - 1;
        if (palabra == "fonttbl" || palabra == "info" || palabra == "pict")
            saltar.back() = true;
        if (saltar.back())
            continue;
        if (palabra == "par" || palabra == "row" || palabra == "line")
            out += QLatin1Char('\n');
        else if (palabra == "cell")
            out += QLatin1Char('\t');
        else if (palabra == "u") {
            out += QChar(char16_t(numero.toShort()));
            saltarCaracteres = 1;
        }
    }
    return out;
}

} // namespace

TEST(Html, EscribeLaTablaConTextosEscapados)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.html"));
    QString error;
    ASSERT_TRUE(escribirHtml(prueba::cheques(), ruta, error)) << error.toStdString();
    const QString h = QString::fromUtf8(leer(ruta));
    EXPECT_TRUE(h.contains(QStringLiteral("<h1>Cheques recibidos</h1>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<p>Distribuidora O'Higgins &amp; Cía. S.A.</p>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<th class=\"der\">Importe</th>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<td>Señor Ñandú &lt;SRL&gt;</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<td class=\"der\">1.234,50</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<tr class=\"total\"><td>Total general</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_FALSE(h.contains(QStringLiteral("<SRL>")));
}

TEST(Rtf, EscribeTextosEnWindows1252YElRestoComoUnicode)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.rtf"));
    QString error;
    ASSERT_TRUE(escribirRtf(prueba::cheques(), ruta, error)) << error.toStdString();
    const QByteArray rtf = leer(ruta);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Every byte is 7-bit: the code page and Unicode go through escapes.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    EXPECT_TRUE(rtf.contains("Se\\'f1or \\'d1and\\'fa"));
    EXPECT_TRUE(rtf.contains("\\u10003?")); // ✓ is not in the code page
    EXPECT_TRUE(rtf.contains("D'ANGELO \\{hnos\\} \\\\ c\\'eda"));
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst PAGE}"));

    const QString t = textoRtf(rtf);
    for (const char *esperado : {"Cheques recibidos\n", "Distribuidora O'Higgins & Cía. S.A.\n", "Número\tFecha\tLibrador\tImporte\t\n",
                                 "Cuenta 1101 Banco Nación\n", "0001-00012345\t05/03/2024\tSeñor Ñandú <SRL>\t1.234,50\t\n",
                                 "D'ANGELO {hnos} \\ cía", "Librador 2 € ✓", "Total general\t\t\tTOTAL-GENERAL\t\n",
                                 "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST(Html, SubreportesDespuesDelReporteConSuTituloYLaImagenEnLinea)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("partes.html"));
    QString error;
    ASSERT_TRUE(escribirHtml(prueba::conSubreportes(), ruta, error)) << error.toStdString();
    const QString h = QString::fromUtf8(leer(ruta));
    const int total = h.indexOf(QStringLiteral("TOTAL-GENERAL"));
    const int sub = h.indexOf(QStringLiteral("<h2>Cheques rechazados</h2>"));
    const int notas = h.indexOf(QStringLiteral("<h2>Notas</h2>"));
    EXPECT_TRUE(total > 0 && total < sub && sub < notas);
    EXPECT_TRUE(h.contains(QStringLiteral("<th>Motivo</th><th class=\"der\">Monto</th>")));
    EXPECT_TRUE(h.contains(QStringLiteral("padding-left:1.5em\">Fin de las notas</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<tr class=\"total\"><td>Notas:  1</td></tr>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<img alt=\"LOGO\" style=\"width:20mm;\" src=\"data:image/png;base64,iVBOR")));
}

TEST(Rtf, SubreportesEImagenes)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("partes.rtf"));
    QString error;
    ASSERT_TRUE(escribirRtf(prueba::conSubreportes(), ruta, error)) << error.toStdString();
    const QByteArray rtf = leer(ruta);
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw60\\pich30\\picwgoal1134\\pichgoal567\n89504e47"));
    const QString t = textoRtf(rtf);
    const int total = t.indexOf(QStringLiteral("TOTAL-GENERAL"));
    const int sub = t.indexOf(QStringLiteral("Cheques rechazados\nMotivo\tMonto\t\nSin fondos\t77,00\t\n"));
    const int notas = t.indexOf(QStringLiteral("Notas\nFin de las notas\nNotas:  1\n"));
    EXPECT_TRUE(total > 0 && total < sub && sub < notas) << t.toStdString();
}

TEST(Xlsx, EscribeNumerosYFechasComoCeldasConTipo)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.xlsx"));
    QString error;
    ASSERT_TRUE(escribirXlsx(prueba::cheques(), ruta, error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheques.xlsx")});

    const QMap<QString, QString> c = prueba::celdasXlsx(ruta, 1);
    EXPECT_EQ(c.value(QStringLiteral("A1")), QStringLiteral("Cheques recibidos"));
    EXPECT_EQ(c.value(QStringLiteral("A2")), QStringLiteral("Distribuidora O'Higgins & Cía. S.A."));
    EXPECT_EQ(c.value(QStringLiteral("D5")), QStringLiteral("Importe"));
    EXPECT_EQ(c.value(QStringLiteral("A6")), QStringLiteral("Cuenta 1101 Banco Nación"));
    EXPECT_EQ(c.value(QStringLiteral("A7")), QStringLiteral("0001-00012345"));
    EXPECT_EQ(c.value(QStringLiteral("B7")), QStringLiteral("45356")); // 5 March 2024 as a date serial
    EXPECT_EQ(c.value(QStringLiteral("C7")), QStringLiteral("Señor Ñandú <SRL>"));
    EXPECT_EQ(c.value(QStringLiteral("D7")), QStringLiteral("1234.5"));
    EXPECT_EQ(c.value(QStringLiteral("A9")), QStringLiteral("Total cuenta 1101"));
    EXPECT_EQ(c.value(QStringLiteral("D9")), QStringLiteral("1734.5"));
    EXPECT_EQ(c.value(QStringLiteral("A15")), QStringLiteral("Total general"));
    EXPECT_EQ(c.value(QStringLiteral("D15")), QStringLiteral("2037.5"));
}

TEST(Xlsx, LaPlanillaTomaElModoDeUnPdf)
{
    QTemporaryDir dir;
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("cheques.xlsx"));
    ASSERT_TRUE(escribirPdf(prueba::cheques(), pdf, error)) << error.toStdString();
    ASSERT_TRUE(escribirXlsx(prueba::cheques(), xlsx, error)) << error.toStdString();
    EXPECT_EQ(QFile::permissions(xlsx), QFile::permissions(pdf));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST(Xlsx, SinValoresEscribeLosTextosYLosSubreportesEnSuHoja)
{
    Documento d = prueba::cheques();
    for (Banda &b : d.bandas)
        b.valores.clear();
    Documento sub;
    sub.titulo = QStringLiteral("Rechazados: [detalle]");
    sub.columnas = {{QStringLiteral("Motivo"), 40, Alineacion::Izquierda}};
    sub.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("Sin fondos")}, {}});
    d.subreportes.append(sub);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.xls"));
    QString error;
    ASSERT_TRUE(escribirXlsx(d, ruta, error)) << error.toStdString();
    EXPECT_EQ(prueba::celdasXlsx(ruta, 1).value(QStringLiteral("D7")), QStringLiteral("1.234,50"));
    const QMap<QString, QString> s = prueba::celdasXlsx(ruta, 2);
    EXPECT_EQ(s.value(QStringLiteral("A4")), QStringLiteral("Rechazados: [detalle]"));
    EXPECT_EQ(s.value(QStringLiteral("A6")), QStringLiteral("Motivo"));
    EXPECT_EQ(s.value(QStringLiteral("A7")), QStringLiteral("Sin fondos"));
}

TEST(ArchivosDeSalida, FallanConMensajeYSinArchivoEnUnaCarpetaInexistente)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("falta"));
    const Documento d = prueba::cheques();
    QString error;
    const std::vector<std::function<bool()>> salidas = {
        [&] { return escribirHtml(d, carpeta + QStringLiteral("/a.html"), error); },
        [&] { return escribirRtf(d, carpeta + QStringLiteral("/a.rtf"), error); },
        [&] { return escribirXlsx(d, carpeta + QStringLiteral("/a.xlsx"), error); },
        [&] { return guardarReporte(d, carpeta + QStringLiteral("/a.rpt"), error); },
    };
    for (const auto &salida : salidas) {
        error.clear();
        EXPECT_FALSE(salida());
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo crear el archivo"))) << error.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// On a disk that is full every output says so in the same words, a small saved report too (its
// bytes wait in Qt's buffer until the file is closed). The disk is a small tmpfs, full before
// the output starts, mounted in a namespace of the writing process's own.
TEST(ArchivosDeSalida, EnUnDiscoLlenoDicenQueElDiscoEstaLleno)
{
    QTemporaryDir dir;
    for (const char *formato : {"pdf", "html", "rtf", "xlsx", "rpt"}) {
        for (const bool lleno : {true, false}) {
            SCOPED_TRACE(std::string(formato) + (lleno ? " lleno" : " con lugar"));
            const QString ruta = dir.path() + QStringLiteral("/salida.") + QLatin1String(formato);
            QProcess p;
            // A user namespace only where root's own cannot be had: none is made inside a chroot.
            p.start(QStringLiteral("unshare"),
                    {::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=1m valdrix \"$1\" || exit 3\n"
                                    "[ \"$3\" = lleno ] && cat /dev/zero > \"$1/relleno\" 2>/dev/null\n"
                                    "exec \"$0\" escribir \"$2\" \"$1/salida.$2\""),
                     QStringLiteral(VALDRIX_PROGRAMA_REPORTE), dir.path(), QLatin1String(formato),
                     lleno ? QStringLiteral("lleno") : QStringLiteral("-")});
            ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                      lleno ? QStringLiteral("No se pudo escribir el archivo «%1»: el disco está lleno").arg(ruta)
                            : QStringLiteral("escrito"));
        }
    }
}

// A PDF whose folder cannot be written names the cause that happened, in Spanish: a folder of the
// system (which has no bytes free, yet is not a full disk), a path through a file (of the system
// too, so its disk has no bytes free either), a disk mounted read-only in a namespace of the
// writing process's own.
TEST(ArchivosDeSalida, UnPdfQueNoSePuedeEscribirDiceElMotivo)
{
    const char *aTravesDeUnArchivo = "una parte de la ruta no es una carpeta";
    for (const auto &[ruta, motivo] : {std::pair{"/proc/valdrix.pdf", "no existe el archivo o la carpeta"},
                                       std::pair{"/proc/version/valdrix.pdf", aTravesDeUnArchivo},
                                       std::pair{"/proc/version/carpeta/valdrix.pdf", aTravesDeUnArchivo}}) {
        QString error;
        EXPECT_FALSE(escribirPdf(prueba::cheques(), QString::fromLatin1(ruta), error));
        EXPECT_EQ(error, QStringLiteral("No se pudo crear el archivo «%1»: %2")
                             .arg(QString::fromLatin1(ruta), QString::fromUtf8(motivo)));
    }

    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount -t tmpfs -o ro,size=1m valdrix \"$1\" || exit 3\n"
                            "exec \"$0\" escribir pdf \"$1/salida.pdf\""),
             QStringLiteral(VALDRIX_PROGRAMA_REPORTE), dir.path()});
    ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
              QStringLiteral("No se pudo crear el archivo «%1/salida.pdf»: el disco es de solo lectura")
                  .arg(dir.path()));
}
