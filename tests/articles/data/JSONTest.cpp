/*
 * Checks ParseJSON on small hand-written texts through escribirArbol's tree text and the error
 * lines ErroresJSON holds after each parse. The case table fixes the reader's tolerances:
 * comments, parenthesised values, bare or single-quoted keys, missing commas, and cut texts closed
 * with a Missing line. Further tests cover member order and lookups, exact decimals, the reset of
 * errors between parses, deep nesting, and termination on every prefix and suffix of a text.
 */
#include "articles/data/JSON.h"

#include "ArbolJSON.h"

#include <gtest/gtest.h>

using namespace articles;

namespace {

struct Caso {
    const char *nombre;
    QString texto;
    QString arbol;
    QString errores;
};

// Lets gtest show a failing case by its name instead of its bytes.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

const QString kRepetida = QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
const QString kTipos = QStringLiteral("No coinciden los tipos");

class LecturaJSON : public ::testing::TestWithParam<Caso> {};

TEST_P(LecturaJSON, TreeAndErrorLines)
{
    const Caso &c = GetParam();
    const ValorJSON v = ParseJSON(c.texto);
    EXPECT_EQ(escribirArbol(v), c.arbol);
    EXPECT_EQ(ErroresJSON(), c.errores);
}

// The Missing line quotes the input's last 20 characters: the 29-character text in
// missingTailIsLast20 is quoted from h, while shorter texts are quoted whole. Positions count from
// 1, so the t of tru in {"a":tru} is at 6. A repeated key keeps the first value and ends its
// object: in repeatedKeyInner y:3 moves to the outer object and z is lost. Overflow in 1e30 drops
// the whole object.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaJSON,
    ::testing::Values(
        Caso{"empty", QString(), "~", "Invalid JSON"},
        Caso{"quote", "\"a\"", "~", "Invalid JSON"},
        Caso{"digit", " 12", "~", "Invalid JSON"},
        Caso{"letter", "x{}", "~", "Invalid JSON"},
        Caso{"emptyObject", "{}", "{}", ""},
        Caso{"emptyArray", "[ ]", "[]", ""},
        Caso{"leadingComments", " \r\n( /* c */ // line\n{\"a\":1})", "{a:1}", ""},
        Caso{"parenthesizedValue", "{\"a\":(1)}", "{a:1}", ""},
        Caso{"keyForms", "{a:1,'b':2,\"c d\":3,\"e:f\":4}", "{a:1,b:2,cd:3,e:f:4}", ""},
        Caso{"noCommas", "{\"a\":1 \"b\":[1 2]}", "{a:1,b:[1,2]}", ""},
        Caso{"leadingComma", "{,\"a\":[,1]}", "{a:[1]}", ""},
        Caso{"values", "[true,false,null,-1.50,2e3,\"\"]", "[true,false,null,-1.5,2000,\"\"]", ""},
        Caso{"repeatedKey", "{\"a\":1,\"a\":2,\"b\":3}", "{a:1}", kRepetida + ": a\r\n"},
        Caso{"repeatedKeyInner", "{\"o\":{\"x\":1,\"x\":2,\"y\":3},\"z\":4}", "{o:{x:1},y:3}",
             kRepetida + ": x\r\n"},
        Caso{"cutNumberInObject", "{\"a\":12", "{a:12}", "Missing '}': {\"a\":12\r\n"},
        Caso{"cutNumberInArray", "[1,2", "[1,2]", "Missing ']': [1,2\r\n"},
        Caso{"missingTailIsLast20", "[\"abcdefghijklmnopqrstuvwxyz\"",
             "[\"abcdefghijklmnopqrstuvwxyz\"]", "Missing ']': hijklmnopqrstuvwxyz\"\r\n"},
        Caso{"cutText", "[\"abc", "[\"abc\"]", "Missing ']': [\"abc\r\n"},
        Caso{"escapes", "['it\\'s \"q\" \\/ \\u00e9\\q\\t.']", "[\"it's \"q\" / \u00e9q\t.\"]", ""},
        Caso{"shortUnicodeEscape", "[\"\\u4", "[\"\u0004\"]", "Missing ']': [\"\\u4\r\n"},
        Caso{"brokenTrue", "{\"a\":tru}", "{a:false,tru}:~}",
             "Invalid Boolean at position 6 : tru}\r\nMissing '}': {\"a\":tru}\r\n"},
        Caso{"brokenNull", "{\"a\":nul}", "{a:~,nul}:~}",
             "Invalid null value at position 6 : nul}\r\nMissing '}': {\"a\":nul}\r\n"},
        Caso{"brokenTrueInArray", "[tru, 1]", "[false]", "Invalid Boolean at position 2 : tru, 1]\r\n"},
        Caso{"commaBeforeBrace", "{\"a\":1,}", "{a:1,}:~}", "Missing '}': {\"a\":1,}\r\n"},
        Caso{"badNumberInArray", "[1,-,2]", "[1]", kTipos + ": ,2]\r\n"},
        Caso{"overflow", "{\"a\":1e30,\"b\":1}", "{}", "Desbordamiento: a\r\n"},
        Caso{"invalidKey", "{\"a\" 1}", "{a:1}", "Invalid Key at position 6 : a\r\n"},
        Caso{"textAfterTopValueIgnored", "{} garbage", "{}", ""}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nombre); });

TEST(ParseJSON, MembersInTheOrderReadAndLookups)
{
    const ValorJSON v = ParseJSON(QStringLiteral(
        "{\"data\":{\"z\":\"1\",\"a\":null,\"prices\":[{\"currentPrice\":1.10},{\"currentPrice\":2}]}}"));
    const ObjetoJSON *data = v.aObjeto()->Item(QStringLiteral("data")).aObjeto();
    ASSERT_NE(data, nullptr);
    // Keys come back in the order read, not sorted.
    EXPECT_EQ(data->Keys(), QStringList({"z", "a", "prices"}));
    EXPECT_TRUE(data->Item(QStringLiteral("a")).esNulo());
    // Lookups are case-sensitive: "A" finds nothing.
    EXPECT_TRUE(data->Item(QStringLiteral("A")).esVacio());
    const ArregloJSON *precios = data->Item(QStringLiteral("prices")).aArreglo();
    ASSERT_EQ(precios->Count(), 2);
    EXPECT_EQ(precios->Item(1).aObjeto()->Item(QStringLiteral("currentPrice")).aNumero().toString(),
              QStringLiteral("1.1"));
    // Array items are numbered from 1, so with Count 2 both 0 and 3 give empty values.
    EXPECT_TRUE(precios->Item(0).esVacio());
    EXPECT_TRUE(precios->Item(3).esVacio());
}

TEST(ParseJSON, NumbersAreExactDecimals)
{
    const ValorJSON v = ParseJSON(QStringLiteral("[0.1, 79228162514264337593543950335, 1.23456789012345678901234567891,"
                                                 " -0, 1E-2, 1.0e+28]"));
    // Numbers keep every digit up to 28 decimals: the 29-digit fraction is shortened to 28, -0
    // writes as 0, and 1.0e+28 is written out in full.
    EXPECT_EQ(escribirArbol(v), QStringLiteral("[0.1,79228162514264337593543950335,1.2345678901234567890123456789,0,"
                                               "0.01,10000000000000000000000000000]"));
}

TEST(ParseJSON, ErrorsAreEmptiedByTheNextParse)
{
    ParseJSON(QStringLiteral("nothing"));
    // Errors belong to the last parse only.
    EXPECT_EQ(ErroresJSON(), QStringLiteral("Invalid JSON"));
    ParseJSON(QStringLiteral("{}"));
    EXPECT_TRUE(ErroresJSON().isEmpty());
}

TEST(ParseJSON, DeepNestingEndsWithoutExhaustingTheStack)
{
    // With 100000 levels the parse still returns an array and reports stack space, quoting the
    // start of the text. 200 levels parse cleanly and write back unchanged.
    const QString profundo = QString(100000, u'[') + QString(100000, u']');
    const ValorJSON v = ParseJSON(profundo);
    ASSERT_NE(v.aArreglo(), nullptr);
    EXPECT_TRUE(ErroresJSON().startsWith(QStringLiteral("Espacio de pila insuficiente: [[[[")));

    const QString justo = QString(200, u'[') + QString(200, u']');
    EXPECT_EQ(escribirArbol(ParseJSON(justo)), justo);
    EXPECT_TRUE(ErroresJSON().isEmpty());
}

TEST(ParseJSON, EveryPrefixOfTheOwnCasesEnds)
{
    const QString texto = QStringLiteral(
        "/* c */ ({ \"a\" : [1, -2.5e3, true, false, null, 'x\\u00e9\\n'], b:{'c':\"d\"}, "
        "// line\n \"e\":[[{}]] })");
    // Both every prefix and every suffix are parsed; only termination is checked here.
    for (qsizetype n = 0; n <= texto.size(); ++n) {
        ParseJSON(texto.left(n));
        ParseJSON(texto.mid(n));
    }
    EXPECT_EQ(escribirArbol(ParseJSON(texto)),
              QStringLiteral("{a:[1,-2500,true,false,null,\"x\u00e9\n\"],b:{c:\"d\"},e:[[{}]]}"));
}

} // namespace

namespace {

// Forty distinct keys, then a repeat of k7. The object keeps 40 members, lookups behave as in
// small objects, and the repeat ends the object, so "after" is never added.
TEST(ParseJSON, LargeObjectsFindAndRefuseKeysAsSmallOnes)
{
    QString texto = QStringLiteral("{");
    for (int i = 0; i < 40; ++i)
        texto += QStringLiteral("\"k%1\":%1,").arg(i);
    texto += QStringLiteral("\"k7\":0,\"after\":1}");
    const ValorJSON v = ParseJSON(texto);
    ASSERT_EQ(v.aObjeto()->Count(), 40);
    EXPECT_EQ(v.aObjeto()->Item(QStringLiteral("k33")).aNumero().toString(), QStringLiteral("33"));
    EXPECT_TRUE(v.aObjeto()->Exists(QStringLiteral("k0")));
    EXPECT_FALSE(v.aObjeto()->Exists(QStringLiteral("after")));
    EXPECT_EQ(ErroresJSON(),
              QStringLiteral("Esta clave ya está asociada a un elemento de esta colección: k7\r\n"));
}

} // namespace
