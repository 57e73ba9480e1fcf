// The number test of the layout reads a text once: it takes the very texts the pattern
// ^\s*[-+]?\$?\s*[-+]?[0-9][0-9.,]*-?\s*$ takes, and a run of a million blanks or line breaks
// costs it a read, not the pattern's square.
#include "platform/report/TipoValor.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <random>

using report::textoNumerico;

namespace {

// The pattern the layout used before, kept here as the reference: it backtracks over blanks.
bool segunPatron(const QString &t)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\$?\\s*[-+]?[0-9][0-9.,]*-?\\s*$"));
    return numero.match(t).hasMatch();
}

struct Caso {
    const char16_t *texto;
    bool numero;
};

TEST(TextoNumerico, UnaTablaDeCasosComoElPatron)
{
    const Caso casos[] = {
        {u"", false},
        {u" ", false},
        {u"\n\r\n\t", false},
        {u"0", true},
        {u"1234,5678", true},
        {u"123456,25", true},
        {u"-12.345.678.901.234,5678", true},
        {u"12.345,00-", true},
        {u"$ 1.815,00", true},
        {u"$-5", true},
        {u"-$5", true},
        {u"+$ -5", true},
        {u"-+5", true},
        {u"--5", true},
        {u"---5", false},
        {u"- $5", false},
        {u"$$5", false},
        {u"5--", false},
        {u"5-5", false},
        {u",5", false},
        {u".", false},
        {u"5,", true},
        {u"5.,.,", true},
        {u"  \t42 \r\n", true},
        {u"\n\n\n-\n\n7\n\n", true},
        {u"-\n$7", false},
        {u"\n\n\n-$\n\n7\n\n", true},
        {u"\v\f 7 \v\f", true},
        {u"1 2", false},
        {u"12a", false},
        {u"a12", false},
        {u"x", false},
        {u"7\n", true},
        {u"7\nx", false},
        {u"\u00a07", false}, // a no-break space is no blank to the pattern
        {u"7\u2028", false},
        {u"\u0667", false}, // an Arabic-Indic digit is no digit to it either
        {u"\uff17", false},
        {u"1e5", false},
        {u"0x1F", false},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromUtf16(c.texto);
        EXPECT_EQ(textoNumerico(t), c.numero) << qPrintable(t.toUtf8().toPercentEncoding());
        EXPECT_EQ(segunPatron(t), c.numero) << qPrintable(t.toUtf8().toPercentEncoding());
    }
}

// Every character of the basic plane, alone and between digits, as the pattern reads it: its
// blanks are the ASCII ones, its digits 0 to 9.
TEST(TextoNumerico, CadaCaracterComoElPatron)
{
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QChar caracter{char16_t(u)};
        for (const QString &t : {QString(caracter), QStringLiteral("1") + caracter, caracter + QStringLiteral("1"),
                                 QStringLiteral("-") + caracter + QStringLiteral("1")})
            ASSERT_EQ(textoNumerico(t), segunPatron(t)) << "U+" << std::hex << unsigned(u);
    }
}

// Short texts drawn at random from the characters the pattern cares about, many times.
TEST(TextoNumerico, TextosAlAzarComoElPatron)
{
    const QString letras = QStringLiteral(" \t\n\r\v\f-+$0123456789.,-x\u00a0");
    std::mt19937 azar(46);
    std::uniform_int_distribution<int> largo(0, 12);
    std::uniform_int_distribution<int> letra(0, int(letras.size()) - 1);
    int numeros = 0;
    for (int n = 0; n < 200000; ++n) {
        QString t;
        for (int i = largo(azar); i > 0; --i)
            t += letras.at(letra(azar));
        const bool esperado = segunPatron(t);
        numeros += esperado ? 1 : 0;
        ASSERT_EQ(textoNumerico(t), esperado) << qPrintable(t.toUtf8().toPercentEncoding());
    }
    // The draw reaches both answers often enough to mean something.
    EXPECT_GT(numeros, 5000);
}

// A run the pattern would take hours over is one read: the answer follows from how the text is made.
TEST(TextoNumerico, UnMillonDeBlancosOSaltosSeLeeUnaVez)
{
    for (const QChar blanco : {QChar(u' '), QChar(u'\n'), QChar(u'\r'), QChar(u'\t')}) {
        const QString corrida(1000000, blanco);
        EXPECT_FALSE(textoNumerico(corrida));
        EXPECT_FALSE(textoNumerico(corrida + u'x'));
        EXPECT_FALSE(textoNumerico(corrida + u'-' + corrida + u'x'));
        EXPECT_TRUE(textoNumerico(corrida + u'7'));
        EXPECT_TRUE(textoNumerico(corrida + QStringLiteral("-$") + corrida + QStringLiteral("-1.234,5-") + corrida));
        EXPECT_FALSE(textoNumerico(corrida + QStringLiteral("1") + corrida + QStringLiteral("1")));
    }
}

} // namespace
