/*
 * Checks which addresses ObtieneMailsComprobante returns for a voucher type and an account.
 * Account 101 has contacts with per-family flags and one contact without an address. Account 102
 * has a single contact and an address of its own. Account 103 has only its own address.
 */
#include "BaseImpresion.h"

#include "printing/MailsComprobante.h"

namespace {

class Mails : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        // Codes are stored right-aligned with leading blanks, so every lookup must pass '   101'
        // and not '101'.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, EMail, CuentaRel, MAILPGCB, MAILOT, MAILOC) VALUES "
            "('Ana', 'ana@ohiggins.com.ar', '   101', 1, 0, NULL),"
            "('Beto', 'beto@ohiggins.com.ar', '   101', 1, 1, 0),"
            "('Ceci', 'ceci@ohiggins.com.ar', '   101', 0, 1, 1),"
            "('Sin correo', '', '   101', 1, 1, 1),"
            "('Dani', 'dani@dangelo.com.ar', '   102', NULL, 1, 1);"
            "INSERT INTO MA_CUENTASADIC (Codigo, mail) VALUES ('   102', ' pagos@dangelo.com.ar; '),"
            "('   103', ' ventas@tornillo.com.ar ');"));
    }
};

TEST_F(Mails, ContactosQueTomanCadaFamilia)
{
    // "opg" answers like "CB" and "FC", so the type is matched regardless of case. The contact
    // with an empty EMail never shows up, even with every flag at 1.
    const struct {
        const char *tc;
        const char *cuenta;
        const char *esperado;
    } casos[] = {
        {"CB", "   101", "ana@ohiggins.com.ar;beto@ohiggins.com.ar"},
        {"opg", "   101", "ana@ohiggins.com.ar;beto@ohiggins.com.ar"},
        {"FC", "   101", "ana@ohiggins.com.ar;beto@ohiggins.com.ar"},
        // MAILOT alone is not enough: the query asks for MAILPGCB of every contact.
        {"OT", "   101", "beto@ohiggins.com.ar"},
        {"OC", "   101", ""},
        // Without contacts, the account's own address; a final ";" goes away with the blanks.
        {"OT", "   102", "pagos@dangelo.com.ar"},
        {"FC", "   103", " ventas@tornillo.com.ar "},
        {"FC", "   104", ""},
        {"FC", "O'Brien", ""},
    };
    // Account 104 has neither contacts nor an address of its own and gets "". A code holding a
    // quote also gets "" rather than an error.
    for (const auto &c : casos)
        EXPECT_EQ(ObtieneMailsComprobante(c.tc, c.cuenta), QString::fromUtf8(c.esperado)) << c.tc << c.cuenta;
}

} // namespace
