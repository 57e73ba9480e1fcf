/*
 * Checks the contact helpers against MA_CONTACTOS, which the fixture empties before each test.
 * VerificarContacto fills the dialog's boxes from a stored address or falls back to the kGuia
 * placeholder texts. GrabarContacto inserts or updates a contact and links it to an account in
 * MA_CONTACTOS_CUENTAS. Results are read back through filas, one "|"-joined string per row, so an
 * empty column shows as two bars side by side.
 */
#include "sending/Contactos.h"

#include "tests/sending/BaseEnvio.h"

namespace {

class Contactos : public BaseEnvio {
protected:
    void SetUp() override
    {
        BaseEnvio::SetUp();
        // Every test starts from an empty table, so the rows and the id looked up below come only
        // from what the test itself writes.
        empresa.ejecutar(QStringLiteral("DELETE FROM MA_CONTACTOS"));
    }
    QStringList contactos() { return filas(QStringLiteral("select Nombre_y_Apellido, Cargo, CELULAR, EMail from MA_CONTACTOS order by IDCONTACTO")); }
};

} // namespace

TEST_F(Contactos, CajasDesdeElDirectorio)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Cargo, Telefono, EMail) VALUES "
                                    "('Ana Pérez', NULL, '4555-1234', 'ana@cliente.test')"));
    // The lookup trims the address, so the padded one still finds Ana; her NULL Cargo gives the
    // guide text, and Telefono comes from its own column.
    const CajasContacto ana = VerificarContacto(QStringLiteral(" ana@cliente.test "));
    EXPECT_EQ(ana.Nombre, QStringLiteral("Ana Pérez"));
    EXPECT_EQ(ana.Cargo, kGuiaCargo);
    EXPECT_EQ(ana.Telefono, QStringLiteral("4555-1234"));

    // An unknown address, an empty one and one full of quotes each find no row: the name stays
    // empty and the other boxes keep their guide texts.
    for (const char *para : {"nadie@cliente.test", "", "x' or '1'='1"}) {
        const CajasContacto c = VerificarContacto(QString::fromLatin1(para));
        EXPECT_TRUE(c.Nombre.isEmpty()) << para;
        EXPECT_EQ(c.Cargo, kGuiaCargo);
        EXPECT_EQ(c.Telefono, kGuiaCelular);
    }
}

TEST_F(Contactos, GrabaNuevoEnlazaYActualizaConNombreDeCuenta)
{
    QString email;
    // The guide text passed as Cargo is stored empty, hence the '||' in the expected row; the
    // address comes back trimmed in email.
    GrabarContacto(QStringLiteral(" uno@cliente.test "), {QStringLiteral("Juan Gómez"), kGuiaCargo, QStringLiteral("11 5555-0000")},
                   email, QStringLiteral("   101 "), QString());
    EXPECT_EQ(email, QStringLiteral("uno@cliente.test"));
    EXPECT_EQ(contactos(), QStringList{QStringLiteral("Juan Gómez||11 5555-0000|uno@cliente.test")});
    const qint32 id = ObtenerIdContacto(QStringLiteral("uno@cliente.test"), QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(filas(QStringLiteral("select IDCONTACTO, CUENTA from MA_CONTACTOS_CUENTAS")),
              QStringList{QStringLiteral("%1|101").arg(id)}); // the account is linked trimmed
    EXPECT_EQ(filas(QStringLiteral("select cuenta, nombre_y_apellido, celular from vt_ma_cuentas_contactos")),
              QStringList{QStringLiteral("101|Juan Gómez|11 5555-0000")});

    // Known address, blank account name: nothing is written.
    email.clear();
    GrabarContacto(QStringLiteral("uno@cliente.test"), {QStringLiteral("Otro"), QStringLiteral("Gerente"), kGuiaCelular}, email,
                   QString(), QString());
    EXPECT_EQ(contactos(), QStringList{QStringLiteral("Juan Gómez||11 5555-0000|uno@cliente.test")});

    // With the account name the contact is updated from the boxes; the link is not doubled.
    email.clear();
    // Boxes holding guide texts are stored empty and the account name replaces the guide name,
    // with its quote dropped: O'Higgins is saved as OHiggins.
    GrabarContacto(QStringLiteral("uno@cliente.test"), {kGuiaNombre, QStringLiteral("Gerente"), kGuiaCelular}, email,
                   QStringLiteral("   101"), QStringLiteral("O'Higgins"));
    EXPECT_EQ(contactos(), QStringList{QStringLiteral("OHiggins|Gerente||uno@cliente.test")});
    EXPECT_EQ(filas(QStringLiteral("select count(*) from MA_CONTACTOS_CUENTAS")), QStringList{QStringLiteral("1")});

    // A multiple choice saves nothing.
    email.clear();
    GrabarContacto(QStringLiteral("SELECCION MULTIPLE"), {}, email, QStringLiteral("   101"), QStringLiteral("X"));
    EXPECT_EQ(contactos().size(), 1);
    EXPECT_TRUE(operador.avisos().isEmpty());
}
