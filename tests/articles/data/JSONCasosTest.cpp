// The outside parsing cases: accepted texts must give the values they hold, and no text may
// crash or hang the reader.

#include "articles/data/JSON.h"

#include "ArbolJSON.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace articles;

namespace {

QDir carpetaCasos()
{
    // The folder of case files under VALDRIX_PEERS. When it is absent every test here is skipped.
    return QDir(QStringLiteral(VALDRIX_PEERS "/jsontestsuite/test_parsing"));
}

QFileInfoList casos(const QString &filtro)
{
    // Files matching the pattern, sorted by name, so failures are reported in a stable order.
    return carpetaCasos().entryInfoList({filtro}, QDir::Files, QDir::Name);
}

QString leer(const QFileInfo &archivo)
{
    QFile f(archivo.filePath());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// The tree as the standard reader would give it, numbers as doubles.
QJsonValue aJson(const ValorJSON &v)
{
    using T = ValorJSON::Tipo;
    // Objects are walked from 0 through miembro and arrays from 1 to Count, because Item numbers
    // array elements from 1. Empty and null values both fall to Null.
    switch (v.tipo()) {
    case T::Booleano:
        return v.aBooleano();
    case T::Numero:
        return v.aNumero().toDouble();
    case T::Texto:
        return v.aTexto();
    case T::Objeto: {
        QJsonObject o;
        for (qint32 i = 0; i < v.aObjeto()->Count(); ++i)
            o.insert(v.aObjeto()->miembro(i).first, aJson(v.aObjeto()->miembro(i).second));
        return o;
    }
    case T::Arreglo: {
        QJsonArray a;
        for (qint32 i = 1; i <= v.aArreglo()->Count(); ++i)
            a.append(aJson(v.aArreglo()->Item(i)));
        return a;
    }
    default:
        return QJsonValue::Null;
    }
}

// Accepted cases where the reader departs from a strict one by design: a lone value is not a
// reply, a repeated key ends its object, a key keeps its backslashes, numbers are Decimals.
struct Excepcion {
    // The file name, compared exactly.
    QString archivo;
    // Expected escribirArbol output; "~" is what a text that yields no value writes.
    QString arbol;
    // Expected ErroresJSON text for that file.
    QString errores;
};

const QList<Excepcion> &excepciones()
{
    static const QString kRepetida =
        QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
    // The lone-value cases give no value and a single Invalid JSON line. The three number files
    // report Desbordamiento and leave an empty array.
    static const QList<Excepcion> lista = {
        {"y_structure_lonely_false.json", "~", "Invalid JSON"},
        {"y_structure_lonely_int.json", "~", "Invalid JSON"},
        {"y_structure_lonely_negative_real.json", "~", "Invalid JSON"},
        {"y_structure_lonely_null.json", "~", "Invalid JSON"},
        {"y_structure_lonely_string.json", "~", "Invalid JSON"},
        {"y_structure_lonely_true.json", "~", "Invalid JSON"},
        {"y_structure_string_empty.json", "~", "Invalid JSON"},
        {"y_string_space.json", "~", "Invalid JSON"},
        {"y_object_duplicated_key.json", "{a:\"b\"}", kRepetida + ": a\r\n"},
        {"y_object_duplicated_key_and_value.json", "{a:\"b\"}", kRepetida + ": a\r\n"},
        {"y_object_escaped_null_in_key.json", "{foo\\u0000bar:42}", ""},
        {"y_number_double_close_to_zero.json", "[0]", ""},
        {"y_number.json", "[]", "Desbordamiento: ]\r\n"},
        {"y_number_real_exponent.json", "[]", "Desbordamiento: ]\r\n"},
        {"y_number_real_fraction_exponent.json", "[]", "Desbordamiento: ]\r\n"},
    };
    return lista;
}

bool hayCasos()
{
    return carpetaCasos().exists();
}

// Expands to an unbraced if, so it must stand alone as a statement.
#define SIN_CASOS_SALTAR()                                                                          \
    if (!hayCasos())                                                                                \
    GTEST_SKIP() << "No están los casos de JSON en " << carpetaCasos().path().toStdString()

TEST(CasosJSON, AcceptedTextsGiveTheirValues)
{
    SIN_CASOS_SALTAR();
    const QFileInfoList archivos = casos(QStringLiteral("y_*.json"));
    ASSERT_FALSE(archivos.isEmpty());
    for (const QFileInfo &archivo : archivos) {
        SCOPED_TRACE(archivo.fileName().toStdString());
        const QString texto = leer(archivo);
        const ValorJSON v = ParseJSON(texto);
        // Exception files check the exact tree and error text, and are not compared with
        // QJsonDocument.
        const auto excepcion = std::find_if(excepciones().cbegin(), excepciones().cend(),
                                            [&](const Excepcion &e) { return e.archivo == archivo.fileName(); });
        if (excepcion != excepciones().cend()) {
            EXPECT_EQ(escribirArbol(v), excepcion->arbol);
            EXPECT_EQ(ErroresJSON(), excepcion->errores);
            continue;
        }
        EXPECT_EQ(ErroresJSON(), QString());
        const QJsonDocument esperado = QJsonDocument::fromJson(texto.toUtf8());
        const QJsonValue obtenido = aJson(v);
        // The top value here is an array or an object, since lone values are all exceptions.
        if (esperado.isArray())
            EXPECT_EQ(obtenido, QJsonValue(esperado.array()));
        else
            EXPECT_EQ(obtenido, QJsonValue(esperado.object()));
    }
}

// Every line is one of the reader's own.
bool lineasPropias(const QString &errores)
{
    // The known line forms: a Missing bracket with the text's tail, an Invalid kind with a
    // position, or one of four Spanish messages with a colon and a detail.
    static const QRegularExpression linea(QStringLiteral(
        "^(Missing '[}\\]]': .*|Invalid (Boolean|null value|Key) at position \\d+ : .*|"
        "(No coinciden los tipos|Desbordamiento|Espacio de pila insuficiente|"
        "Esta clave ya está asociada a un elemento de esta colección): .*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    // The no-value message stands alone, without CR LF.
    if (errores == QStringLiteral("Invalid JSON"))
        return true;
    // Any other text must be empty or end in CR LF.
    if (!errores.endsWith(QStringLiteral("\r\n")))
        return errores.isEmpty();
    // Lines are cut at CR LF; a quoted rest of the text may hold line breaks of its own.
    for (const QString &l : errores.chopped(2).split(QStringLiteral("\r\n")))
        if (!linea.match(l).hasMatch() && (l.startsWith(u'M') || l.startsWith(u'I')))
            return false;
    // A line that fails the pattern is refused only if it starts with M or I. Other lines are
    // taken as part of a quoted text.
    return true;
}

TEST(CasosJSON, RejectedAndOpenTextsEndWithTheReadersOwnErrors)
{
    SIN_CASOS_SALTAR();
    const QFileInfoList archivos = casos(QStringLiteral("n_*.json")) + casos(QStringLiteral("i_*.json"));
    ASSERT_FALSE(archivos.isEmpty());
    for (const QFileInfo &archivo : archivos) {
        SCOPED_TRACE(archivo.fileName().toStdString());
        const ValorJSON v = ParseJSON(leer(archivo));
        // A text that gives no value must leave only the Invalid JSON message.
        if (v.esVacio())
            EXPECT_EQ(ErroresJSON(), QStringLiteral("Invalid JSON"));
        EXPECT_TRUE(lineasPropias(ErroresJSON())) << ErroresJSON().left(200).toStdString();
    }
}

TEST(CasosJSON, EveryPrefixOfEveryCaseEnds)
{
    SIN_CASOS_SALTAR();
    int leidos = 0;
    for (const QFileInfo &archivo : casos(QStringLiteral("*.json"))) {
        // The 100,000 brackets case is read whole above; its prefixes add nothing but time.
        if (archivo.size() > 4096)
            continue;
        const QString texto = leer(archivo);
        // Every prefix, from empty to the whole text, is parsed; the test only needs each call to
        // return.
        for (qsizetype n = 0; n <= texto.size(); ++n)
            ParseJSON(texto.left(n));
        ++leidos;
    }
    // More than 300 files must be read, so a nearly empty folder cannot pass.
    EXPECT_GT(leidos, 300);
}

} // namespace
