/*
 * Exercises the list of registered connections kept in BASES.TXT. NombreEntradaBase and
 * ServidorSinPuerto build an entry's display name and split off its port, RegistrarBase appends
 * one entry to the file, and LectorBases reads the bytes back entry by entry. Most tests write
 * through RegistrarBase and then parse the resulting bytes, so each write is judged by what the
 * reader recovers. The fixture gives each test its own temporary folder, so the list file starts
 * absent.
 */
#include "platform/maker/Funciones.h"
#include "startup/ListaBases.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing or unreadable file reads as an empty array, so comparisons against earlier bytes still
// work.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Calls siguiente until it returns false and copies each filled entry into the list. The
// incomplete flag, when given, goes to every call, so the caller sees whatever the reader reports
// about a cut-off record.
QList<EntradaBase> entradas(const QByteArray &bytes, bool *incompleta = nullptr)
{
    LectorBases lector(bytes);
    QList<EntradaBase> lista;
    EntradaBase e;
    while (lector.siguiente(e, incompleta))
        lista.append(e);
    return lista;
}

class ListaBasesTest : public ::testing::Test {
protected:
    // Deleted with its contents when the test ends, so no list file carries over between tests.
    QTemporaryDir dir;
    QString ruta() const { return dir.filePath(QStringLiteral("BASES.TXT")); }
};

TEST(NombreEntradaBase, DatabaseAndServerInCapitalsWithoutThePort)
{
    struct Caso {
        const char *base, *servidor, *nombre;
    };
    // The name is the base and the host, trimmed, upper-cased and joined by " / ", with any port
    // after the colon removed. A "sqlite:" server keeps its colon and its path.
    for (const Caso &c : {Caso{"empresa1", "srv01\\sql:1450", "EMPRESA1 / SRV01\\SQL"},
                          Caso{" empresa1 ", " srv01:1450", "EMPRESA1 / SRV01"},
                          Caso{"Ventas", "srv02", "VENTAS / SRV02"},
                          Caso{"EMPRESA", "sqlite:/datos/demo", "EMPRESA / SQLITE:/DATOS/DEMO"}})
        EXPECT_EQ(NombreEntradaBase(QString::fromUtf8(c.base), QString::fromUtf8(c.servidor)),
                  QString::fromUtf8(c.nombre))
            << c.servidor;
}

TEST(ServidorSinPuerto, HostBeforeTheFirstColonExceptTheEmbeddedEnginesFolder)
{
    // Seeded so the second call can show that a server without a port leaves the port output
    // untouched.
    QString puerto = QStringLiteral("previo");
    bool tiene = false;
    EXPECT_EQ(ServidorSinPuerto(QStringLiteral("srv01:1450"), &puerto, &tiene), QStringLiteral("srv01"));
    EXPECT_TRUE(tiene);
    EXPECT_EQ(puerto, QStringLiteral("1450"));
    EXPECT_EQ(ServidorSinPuerto(QStringLiteral("srv02"), &puerto, &tiene), QStringLiteral("srv02"));
    EXPECT_FALSE(tiene);
    EXPECT_EQ(puerto, QStringLiteral("1450")) << "a field without a port leaves the port as it was";
    // After "sqlite:" the colon does not start a port: the whole text is the server and no port is
    // reported.
    EXPECT_EQ(ServidorSinPuerto(QStringLiteral("sqlite:/datos"), &puerto, &tiene), QStringLiteral("sqlite:/datos"));
    EXPECT_FALSE(tiene);
}

TEST_F(ListaBasesTest, FirstEntryOfANewFileIsOneLineWithTheDatabaseNameSealed)
{
    // The password argument here is the database name. The file must hold it encoded in the fourth
    // field, with the server trimmed in the fifth.
    ASSERT_TRUE(RegistrarBase(ruta(), QStringLiteral("EMPRESA1 / SRV01"), QStringLiteral("empresa1"),
                              QStringLiteral("empresa1"), QStringLiteral("empresa1"), QStringLiteral(" srv01:1450 ")));
    const QByteArray bytes = leer(ruta());
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Exactly one CR means exactly one line, ended by CR LF.
    EXPECT_EQ(bytes.count("\r"), 1);
    const QList<QByteArray> campos = bytes.chopped(2).split(',');
    ASSERT_EQ(campos.size(), 5);
    EXPECT_EQ(campos[0], "EMPRESA1 / SRV01");
    EXPECT_EQ(campos[1], "empresa1");
    EXPECT_EQ(campos[2], "empresa1");
    EXPECT_NE(campos[3], "empresa1");
    // The fourth field differs from the plain text, yet DecodificarTexto restores it.
    EXPECT_EQ(maker::Funciones().DecodificarTexto(QString::fromLatin1(campos[3])), QStringLiteral("empresa1"));
    EXPECT_EQ(campos[4], "srv01:1450");
}

TEST_F(ListaBasesTest, AppendingKeepsEveryByteOfTheFileAndReadsBackBothEntries)
{
    // Windows-1252 text whose last line lacks its line break: a lone CR goes before the new line.
    const QByteArray previo("A\xD1O / SRV,a\xF1o,a\xF1o,x,srv");
    escribir(ruta(), previo);
    ASSERT_TRUE(RegistrarBase(ruta(), QStringLiteral("VENTAS / SRV02"), QStringLiteral("Ventas"),
                              QStringLiteral("Ventas"), QStringLiteral("Ventas"), QStringLiteral("srv02")));
    const QByteArray bytes = leer(ruta());
    // The old bytes stay byte for byte. A lone CR completes the unterminated last line, so the new
    // entry starts on a line of its own.
    ASSERT_TRUE(bytes.startsWith(previo + "\rVENTAS / SRV02,Ventas,Ventas,"));
    EXPECT_TRUE(bytes.endsWith(",srv02\r\n"));

    const QList<EntradaBase> lista = entradas(bytes);
    ASSERT_EQ(lista.size(), 2);
    // The first entry is read back through the Windows-1252 reading, as the expected accented name
    // shows.
    EXPECT_EQ(lista[0].nombre, QStringLiteral("AÑO / SRV"));
    EXPECT_EQ(lista[0].base, QStringLiteral("año"));
    EXPECT_EQ(lista[1].nombre, QStringLiteral("VENTAS / SRV02"));
    EXPECT_EQ(lista[1].servidor, QStringLiteral("srv02"));

    // An empty existing file takes its first line without a leading CR.
    escribir(ruta(), QByteArray());
    ASSERT_TRUE(RegistrarBase(ruta(), QStringLiteral("X / Y"), QStringLiteral("x"), QStringLiteral("x"),
                              QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(leer(ruta()).startsWith("X / Y,x,x,"));
}

TEST_F(ListaBasesTest, AServerWithACommaStaysOneField)
{
    // Both the name and the server contain a comma. The reader still returns each as one field,
    // and the following entry still reads back as the second.
    ASSERT_TRUE(RegistrarBase(ruta(), QStringLiteral("EMPRESA / SRV01,1433"), QStringLiteral("EMPRESA"),
                              QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), QStringLiteral("srv01,1433")));
    ASSERT_TRUE(RegistrarBase(ruta(), QStringLiteral("OTRA / SRV"), QStringLiteral("OTRA"), QStringLiteral("OTRA"),
                              QStringLiteral("OTRA"), QStringLiteral("srv")));
    const QList<EntradaBase> lista = entradas(leer(ruta()));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].nombre, QStringLiteral("EMPRESA / SRV01,1433"));
    EXPECT_EQ(lista[0].servidor, QStringLiteral("srv01,1433"));
    EXPECT_EQ(lista[1].nombre, QStringLiteral("OTRA / SRV"));
}

TEST_F(ListaBasesTest, AValueTheFileCannotHoldIsRefusedAndNothingIsWritten)
{
    const QByteArray previo("A / B,a,a,k,b\r\n");
    escribir(ruta(), previo);
    // base, server: a leading quote, a quote after a comma, CR LF, a character outside the code page
    const struct {
        const char *base, *servidor;
    } casos[] = {{"\"empresa", "srv"}, {"a\",b", "srv"}, {"empresa", "srv\r\nOTRA"}, {"empresa", "srv\nx"},
                 {"\xe5\x8c\x97\xe4\xba\xac", "srv"}, {"empresa", "s\xc5\x82aw"}};
    for (const auto &c : casos) {
        const QString base = QString::fromUtf8(c.base);
        const QString servidor = QString::fromUtf8(c.servidor);
        QString error;
        // The base is passed as user and password too, so a value the file cannot hold reaches
        // every field that carries it.
        EXPECT_FALSE(RegistrarBase(ruta(), NombreEntradaBase(base, servidor), base, base, base, servidor, &error))
            << c.base << " " << c.servidor;
        EXPECT_TRUE(error.contains(QStringLiteral("no puede guardar"))) << error.toStdString();
        EXPECT_EQ(leer(ruta()), previo) << c.base << " " << c.servidor;
    }
}

TEST_F(ListaBasesTest, WhatTheFileCanHoldReadsBackWhole)
{
    // Accents, ñ, the euro sign, single quotes and commas can all be stored, and each must read
    // back unchanged in every field.
    const QString base = QStringLiteral("Año, Señal 'ñ' € ü");
    const QString servidor = QStringLiteral("srv,1433");
    ASSERT_TRUE(RegistrarBase(ruta(), NombreEntradaBase(base, servidor), base, base, base, servidor));
    ASSERT_TRUE(RegistrarBase(ruta(), QStringLiteral("OTRA / SRV"), QStringLiteral("otra"), QStringLiteral("otra"),
                              QStringLiteral("otra"), QStringLiteral("srv")));
    const QList<EntradaBase> lista = entradas(leer(ruta()));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].nombre, NombreEntradaBase(base, servidor));
    EXPECT_EQ(lista[0].base, base);
    EXPECT_EQ(lista[0].usuario, base);
    // The password field reads back in its sealed form; only decoding gives back the original
    // text.
    EXPECT_EQ(maker::Funciones().DecodificarTexto(lista[0].clave), base);
    EXPECT_EQ(lista[0].servidor, servidor);
    EXPECT_EQ(lista[1].servidor, QStringLiteral("srv"));
}

TEST(LectorBases, ReadsFieldsAsAStream)
{
    // Five lines: padded fields, an empty name, a quoted name holding a comma and ended by LF
    // alone, a blank line, and a last line ended by a lone CR.
    const QByteArray texto(" UNO / S1 , uno,uno,k1, s1:99 \r\n"
                           ",blanco,blanco,k,s\r\n"
                           "\"CON, COMA / S\",c,c,k,s\n"
                           "\r\n"
                           "DOS / S2,dos,dos,k2,s2\r");
    const QList<EntradaBase> lista = entradas(texto);
    // The blank line yields no entry, so five lines give four entries. Fields come back trimmed,
    // and the empty name still counts as an entry.
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista[0].nombre, QStringLiteral("UNO / S1"));
    EXPECT_EQ(lista[0].base, QStringLiteral("uno"));
    EXPECT_EQ(lista[0].servidor, QStringLiteral("s1:99"));
    EXPECT_EQ(lista[1].nombre, QString());
    EXPECT_EQ(lista[1].base, QStringLiteral("blanco"));
    EXPECT_EQ(lista[2].nombre, QStringLiteral("CON, COMA / S"));
    EXPECT_EQ(lista[3].servidor, QStringLiteral("s2"));

    bool incompleta = false;
    // A second record cut off after two fields is not returned, and the reader flags the list as
    // incomplete.
    const QList<EntradaBase> rota = entradas("A / B,a,a,k,b\r\nC / D,c", &incompleta);
    EXPECT_EQ(rota.size(), 1);
    EXPECT_TRUE(incompleta);
}

} // namespace
