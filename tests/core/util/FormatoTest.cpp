/*
 * Pins how TextoABooleano reads yes/no words, that SeparadorDecimal follows the vb regional
 * settings, and the fixed date and time masks.
 */
#include "core/util/Formato.h"

#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoABooleano, ConDefectoVerdaderoSoloLasNegacionesSonFalsas)
{
    // With a true default, only exact negation words or "0" give false, in any case. No trimming
    // is done, so "NO " and " NO" fall back to true, while empty text is false.
    const std::pair<const char *, bool> casos[] = {
        {"no", false}, {"n", false},  {"Falso", false}, {"FALSE", false}, {"0", false}, {"", false},
        {"NO ", true}, {"X", true},   {"SI", true},     {"1", true},      {" NO", true},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(TextoABooleano(QString::fromLatin1(texto), true), esperado) << '"' << texto << '"';
}

TEST(TextoABooleano, ConDefectoFalsoSoloLasAfirmacionesSonVerdaderas)
{
    // With a false default, only exact affirmations, "1" or "-1" give true; padded "SI" and "2"
    // stay false.
    const std::pair<const char *, bool> casos[] = {
        {"si", true},   {"s", true},     {"verdadero", true}, {"true", true}, {"1", true},  {"-1", true},
        {" SI", false}, {"SI ", false},  {"X", false},        {"", false},    {"2", false},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(TextoABooleano(QString::fromLatin1(texto), false), esperado) << '"' << texto << '"';
    // A null QVariant default behaves like false.
    EXPECT_FALSE(TextoABooleano(QStringLiteral("X"), QVariant())) << "a Null default is false";
    EXPECT_TRUE(TextoABooleano(QStringLiteral("SI"), QVariant()));
}

TEST(TextoABooleano, ElTextoVacioPasaACeroYElRestoConservaSuCaja)
{
    // Empty text is replaced in place by "0" through the reference, while other text keeps its
    // case.
    QString vacio;
    EXPECT_FALSE(TextoABooleano(vacio, true));
    EXPECT_EQ(vacio, QStringLiteral("0"));
    QString minusculas = QStringLiteral("si");
    EXPECT_TRUE(TextoABooleano(minusculas, false));
    EXPECT_EQ(minusculas, QStringLiteral("si"));
}

TEST(SeparadorDecimal, SigueLaConfiguracionRegional)
{
    vb::RegionalSettings punto;
    punto.decimal = u'.';
    punto.group = u',';
    vb::setRegional(punto);
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral("."));
    // Default RegionalSettings give a comma separator.
    vb::setRegional(vb::RegionalSettings{});
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
}

TEST(Mascaras, SonLasDeLaSuite)
{
    EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
    EXPECT_EQ(FormatoFecha(), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(FormatoHora(), QStringLiteral("hh:mm"));
}

} // namespace
