/*
 * Tests FmtMoneda and FormatoHoras. FmtMoneda formats a numeric string with the regional decimal
 * and group characters and an optional width padded on the left. Its decimal count comes from its
 * argument, from the CantidadDecimales setting or from the regional currency digits. The table
 * fixture resets both the regional settings and that setting after each test, so cases do not
 * leak. FormatoHoras turns minutes into hours and minutes with the separator read from the
 * SeparadorHora setting, so its fixture needs an open company.
 */
#include "core/config/FormatoImportes.h"

#include "BaseAbierta.h"
#include "core/config/Configuracion.h"
#include "platform/vb/Regional.h"

namespace {

class FmtMonedaTabla : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without this reset a later test would inherit the point-decimal settings or a configured
        // decimal count.
        vb::setRegional(vb::RegionalSettings{});
        CantidadDecimales.clear();
    }
    static void puntoDecimal()
    {
        vb::RegionalSettings r;
        r.decimal = u'.';
        r.group = u',';
        vb::setRegional(r);
    }
};

struct Caso {
    const char *importe;
    int decimales;
    bool miles;
    const char *esperado;
};

TEST_F(FmtMonedaTabla, ComaDecimalYPuntoDeMiles)
{
    // Rounding is half to even: 1234,5 gives 1.234 but 1235,5 gives 1.236, and 0,125 gives 0,12
    // but 0,135 gives 0,14. A result that rounds to zero loses its sign (-0,005 gives 0,00), a
    // carry can add a group (999,996 gives 1.000,00), and with kSinFormato a non-number comes back
    // as given.
    const Caso casos[] = {
        {"no es numero", kSinFormato, true, "no es numero"},
        {"1234,6", kDecimalesSinDecimales, true, "1.235"},
        {"1234,5", kDecimalesSinDecimales, true, "1.234"},
        {"1235,5", kDecimalesSinDecimales, true, "1.236"},
        {"1234,5", kDecimalesSinDecimales, false, "1234"},
        {"0,125", 2, true, "0,12"},
        {"0,135", 2, true, "0,14"},
        {"2,5", 1, true, "2,5"},
        {"1234567,891", 2, true, "1.234.567,89"},
        {"1234567,891", 2, false, "1234567,89"},
        {"-1234,5", 2, true, "-1.234,50"},
        {"-0,005", 2, true, "0,00"},
        {"1,5", 6, true, "1,500000"},
        {"12", 2, true, "12,00"},
        {"999,996", 2, true, "1.000,00"},
        {"-123456789012,3456", 4, true, "-123.456.789.012,3456"},
        {"-123456,7", 3, false, "-123456,700"},
        {"100,5", kDecimalesSinDecimales, true, "100"},
        {"0", 2, false, "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.importe), c.decimales, c.miles), QString::fromUtf8(c.esperado))
            << c.importe << " con " << c.decimales;
}

TEST_F(FmtMonedaTabla, PuntoDecimalYComaDeMiles)
{
    // The same rules hold with the separators swapped.
    puntoDecimal();
    const Caso casos[] = {
        {"1234.6", kDecimalesSinDecimales, true, "1,235"},
        {"1234.5", kDecimalesSinDecimales, true, "1,234"},
        {"1235.5", kDecimalesSinDecimales, true, "1,236"},
        {"0.125", 2, true, "0.12"},
        {"0.135", 2, true, "0.14"},
        {"1234567.891", 2, true, "1,234,567.89"},
        {"-1234.5", 3, false, "-1234.500"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FmtMoneda(QString::fromUtf8(c.importe), c.decimales, c.miles), QString::fromUtf8(c.esperado))
            << c.importe << " con " << c.decimales;
}

TEST_F(FmtMonedaTabla, LosDecimalesConfiguradosYLosDeLaMoneda)
{
    // The configured decimals are the number the setting begins with, after blanks.
    const struct {
        const char *configurado;
        const char *esperado;
    } configurados[] = {
        {"3 decimales", "1.234,568"}, {" \t1", "1.234,6"},  {"4", "1.234,5675"}, {"x3", "1.234,57"},
        {"-3", "1.234,57"},           {"99999999999", "1.234,57"}, {"03", "1.234,568"},
    };
    for (const auto &c : configurados) {
        CantidadDecimales = QString::fromLatin1(c.configurado);
        EXPECT_EQ(FmtMoneda(QStringLiteral("1234,5675")), QString::fromUtf8(c.esperado)) << '"' << c.configurado << '"';
    }

    // Selector 0, and the configured decimals when empty or "0", take the regional currency digits.
    const struct {
        QChar decimal;
        QChar grupo;
        int digitos;
        const char *importe;
        const char *esperado;
    } casos[] = {
        {u',', u'.', 2, "1234,5", "1.234,50"},
        {u'.', u',', 3, "1234.5", "1,234.500"},
        {u'.', u',', 0, "1234.5", "1,234"},
    };
    for (const auto &c : casos) {
        vb::RegionalSettings r;
        r.decimal = c.decimal;
        r.group = c.grupo;
        r.currencyDigits = c.digitos;
        vb::setRegional(r);
        const QString importe = QString::fromUtf8(c.importe);
        EXPECT_EQ(FmtMoneda(importe, kDecimalesDeMoneda, true), QString::fromUtf8(c.esperado)) << c.importe;
        for (const char *configurado : {"", "0", "  "}) {
            CantidadDecimales = QString::fromLatin1(configurado);
            EXPECT_EQ(FmtMoneda(importe), QString::fromUtf8(c.esperado)) << '"' << configurado << '"';
        }
    }
}

TEST_F(FmtMonedaTabla, ElAnchoRellenaYSeLimitaA25)
{
    int ancho = 40;
    // A width over 25 is clamped to 25 and written back, and the 8-character result is padded on
    // the left with 17 blanks.
    const QString texto = FmtMoneda(QStringLiteral("1234,5"), 2, true, ancho);
    EXPECT_EQ(ancho, 25);
    EXPECT_EQ(texto, QString(17, u' ') + QStringLiteral("1.234,50"));
    int sinAncho = 0;
    // A width of 0 means no padding.
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234,5"), 2, true, sinAncho), QStringLiteral("1.234,50"));
    int negativo = -4;
    // A negative width is left as it is and gives no padding.
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234,5"), 2, true, negativo), QStringLiteral("1.234,50"));
    EXPECT_EQ(negativo, -4);
}

class FormatoHoras_ : public BaseAbierta {
protected:
    QString horas(int minutos, bool forzar = false)
    {
        // Resetting the outputs to -1 before each call shows when FormatoHoras leaves them
        // untouched.
        h = -1;
        m = -1;
        return FormatoHoras(minutos, h, m, forzar);
    }
    qint32 h = -1;
    qint32 m = -1;
};

TEST_F(FormatoHoras_, DosDigitosComoMinimoConDosPuntosPorDefecto)
{
    // 307 minutes are 5 hours and 7 minutes; each part is zero-padded to two digits, and the hours
    // may run past two digits, as 7500 minutes give 125:00.
    EXPECT_EQ(horas(307), QStringLiteral("05:07"));
    EXPECT_EQ(h, 5);
    EXPECT_EQ(m, 7);
    EXPECT_EQ(horas(7500), QStringLiteral("125:00"));
    EXPECT_EQ(horas(0), QStringLiteral("00:00"));
    EXPECT_EQ(horas(59), QStringLiteral("00:59"));
}

TEST_F(FormatoHoras_, ElSeparadorConfigurado)
{
    GrabaDfg(QStringLiteral("SeparadorHora"), QStringLiteral("h"));
    EXPECT_EQ(horas(90), QStringLiteral("01h30"));
    // The true flag forces the colon whatever separator is configured.
    EXPECT_EQ(horas(90, true), QStringLiteral("01:30"));

    GrabaDfg(QStringLiteral("SeparadorHora"), QStringLiteral("."));
    // With "." the result is decimal hours: 90 minutes are 1.5 hours, written 1.50, and 30 minutes
    // give .50 with no zero before the point.
    EXPECT_EQ(horas(90), QStringLiteral("1.50"));
    EXPECT_EQ(h, -1) << "the out arguments are left alone";
    EXPECT_EQ(m, -1);
    EXPECT_EQ(horas(30), QStringLiteral(".50"));
}

} // namespace
