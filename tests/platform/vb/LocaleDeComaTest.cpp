// The runtime's conversions under a C library that writes numbers with a comma, as it does on a
// Spanish desktop once the application object has read the environment.
#include "platform/vb/Conversion.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Format.h"
#include "platform/vb/Importe.h"

#include "RegionalScope.h"
#include "tests/support/ImprimirTexto.h"
#include "tests/support/LocaleComa.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(LocaleDeComa, LasConversionesDelProgramaNoLoSiguen)
{
    const LocaleComa coma;
    ASSERT_TRUE(coma.activo()) << "no locale with a decimal comma on this machine";
    const RegionalScope regional(vb::RegionalSettings{});

    EXPECT_EQ(vb::Decimal::fromDouble(12290.65).toString(), QStringLiteral("12290.65"));
    EXPECT_EQ(vb::Decimal::fromDouble(-0.000123).toString(), QStringLiteral("-0.000123"));
    EXPECT_EQ(vb::Decimal::fromDouble(1e20).toString(), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(vb::Format(vb::Importe::fromDouble(12290.65).toVariant(), QStringLiteral("#,##0.00")), QStringLiteral("12.290,65"));
    EXPECT_EQ(vb::Format(QVariant(12290.65), QStringLiteral("#,##0.00")), QStringLiteral("12.290,65"));
    EXPECT_EQ(vb::CStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(vb::CStr(QVariant(1.5f)), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(vb::Round(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral("1.234,5")), 1234.5);

    const struct {
        const char *texto;
        qint32 valor;
    } enteros[] = {{"2024", 2024}, {"10", 10}, {"15", 15}, {"31", 31}, {"-99", -99}, {"1,5", 2}, {"2,5", 2}};
    for (const auto &e : enteros) {
        bool ok = false;
        EXPECT_EQ(vb::CLng(QString::fromLatin1(e.texto), &ok), e.valor) << e.texto;
        EXPECT_TRUE(ok) << e.texto;
        ok = false;
        EXPECT_EQ(vb::CInt(QString::fromLatin1(e.texto), &ok), e.valor) << e.texto;
        EXPECT_TRUE(ok) << e.texto;
    }
    EXPECT_EQ(vb::CInt(31.0), 31);

    // The desktop's own separators still come from the regional settings alone.
    const RegionalScope en(inglesa());
    EXPECT_EQ(vb::Format(QVariant(12290.65), QStringLiteral("#,##0.00")), QStringLiteral("12,290.65"));
    EXPECT_EQ(vb::CStr(1234.5), QStringLiteral("1234.5"));
}

// No code of the program turns a floating number into text, or text into one, through the C
// library, whose LC_NUMERIC follows the desktop: each such call is a fault waiting for a
// Spanish desktop. Qt's conversions, to_chars/from_chars and SQLite's printf are the safe roads.
TEST(LocaleDeComa, NingunaConversionDelProgramaPasaPorLaBibliotecaDeC)
{
    const QRegularExpression conversion(QStringLiteral(
        R"(\b(?:std::)?(?:(?:v?s?n?|v?f)printf|(?:s|f|v|vs|vf)?scanf|strto(?:d|f|ld)|atof|sto(?:f|d|ld)|to_string|)"
        R"(setlocale|uselocale|newlocale|localeconv)\s*\(|std::locale::global|\bimbue\s*\()"));
    const QRegularExpression flotante(QStringLiteral(R"(%[-+ #0']*\d*(?:\.\d+)?[LlhqjzZt]*[aAeEfFgG])"));
    const QDir raiz(QStringLiteral(VALDRIX_FUENTES));
    // The one place that asks the C library for a C numeric locale while a library writes.
    const QStringList permitidas = {QStringLiteral("platform/report/Xlsx.cpp")};
    QStringList halladas;
    int archivos = 0;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = raiz.relativeFilePath(it.next());
        if (ruta.startsWith(QLatin1String("build")) || ruta.startsWith(QLatin1String("tests/"))
            || ruta.startsWith(QLatin1String("fuzz/")) || ruta.startsWith(QLatin1String("bench/")))
            continue;
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++archivos;
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
        for (int i = 0; i < lineas.size(); ++i) {
            const QString &l = lineas[i];
            const QRegularExpressionMatch m = conversion.match(l);
            if (!m.hasMatch() || permitidas.contains(ruta))
                continue;
            // A printf that writes only texts and whole numbers reads no LC_NUMERIC.
            const bool escribe = m.captured().contains(QLatin1String("printf"));
            if (escribe && !flotante.match(l).hasMatch())
                continue;
            halladas << QStringLiteral("%1:%2: %3").arg(ruta).arg(i + 1).arg(l.trimmed());
        }
    }
    EXPECT_GT(archivos, 100);
    EXPECT_TRUE(halladas.isEmpty()) << halladas.join(u'\n').toStdString();
}
