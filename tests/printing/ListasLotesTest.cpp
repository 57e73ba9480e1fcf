/*
 * Tests two lot helpers against tables of cases. Cuenta_Series_Y_Lotes replaces a list with the
 * trimmed pieces of a "|" text, and the list always ends in one empty entry. Cuenta_Series_Lotes
 * prints only the lots whose quantity is positive.
 */
#include "printing/ListasLotes.h"

#include <gtest/gtest.h>

namespace {

TEST(ListasLotes, SeparaLosElementosYTerminaConUnoVacio)
{
    const struct {
        QString texto;
        QStringList lista;
    } casos[] = {{"A|B|C", {"A", "B", "C", ""}}, {"|A|B", {"A", "B", ""}}, {"A|B|", {"A", "B", ""}},
                 {"A||B", {"A", "", "B", ""}},   {" A ", {"A", ""}},         {"", {""}},
                 {" | ", {""}},                  {"L1 | L2", {"L1", "L2", ""}}};
    for (const auto &caso : casos) {
        // The "previo" entry never survives, so the call replaces the list rather than appending
        // to it.
        QStringList lista = {"previo"};
        Cuenta_Series_Y_Lotes(caso.texto, lista);
        EXPECT_EQ(lista, caso.lista) << caso.texto.toStdString();
    }
}

TEST(ListasLotes, SoloLosLotesConNumeroPositivoSeImprimen)
{
    const struct {
        QString lotes;
        QString numeros;
        QString texto;
    } casos[] = {{"L1|L2|L3", "2|0|1", "L1 L3 "},
                 {"L1|L2", "", ""},
                 {"L1|L2|L3", "1", "L1 "},
                 {"L1", "1|1|1", "L1 "},
                 {"L1|L2|L3|L4", "0|-1||abc", ""},
                 {"|L1|L2|", "1|1", "L1 L2 "},
                 {"L1||L3", "1|1|1|1", "L1  L3 "},
                 {QStringLiteral("L\u00FF1|L2"), "1,5|0", "L1 "}};
    for (const auto &caso : casos) {
        QString lotes = caso.lotes;
        EXPECT_EQ(Cuenta_Series_Lotes(lotes, caso.numeros), caso.texto) << caso.lotes.toStdString();
        EXPECT_FALSE(lotes.contains(QChar(0xFF)));
    }
}

} // namespace
