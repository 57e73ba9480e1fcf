/*
 * Tests the two audit writers on an opened test company. RegistrarAccionCpte adds a row to
 * V_MV_CPTEACCIONES with the current user, machine name, program name plus ParametroAdicional and
 * a timestamp, chooses the action code from its flags and cuts long texts. GrabarErrorAux adds a
 * row to AUX_ERR and fills an empty process name with the program name. Each test reads the stored
 * rows back, either column by column through a recordset or through the fixture's valor helper.
 */
#include "core/config/Auditoria.h"

#include "BaseAbierta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Sistema.h"

#include <QDateTime>

namespace {

using Auditoria = BaseAbierta;

TEST_F(Auditoria, UnInicioFallidoDejaSuFilaDeAuditoria)
{
    UsuarioActual = QStringLiteral("OPERADOR");
    ParametroAdicional = QStringLiteral("EXTRA");
    QString complemento;
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    // After the complement come the alta, modificacion and a third flag, the text stored as
    // SYSTEMUSER, the account, and the error flag.
    RegistrarAccionCpte(QString(), QString(), complemento, true, false, false,
                        QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);
    // An empty complement comes back as "0", and "0" is also what is stored.
    EXPECT_EQ(complemento, QStringLiteral("0"));

    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES"), rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    auto col = [&](const char *c) { return rs.Fields()[c].Value().toString(); };
    // An empty document type is stored as four blanks.
    EXPECT_EQ(col("TC"), QStringLiteral("    "));
    EXPECT_EQ(col("IdComprobante"), QString());
    EXPECT_EQ(col("IdComplemento"), QStringLiteral("0"));
    EXPECT_EQ(col("Tipo_accion"), QStringLiteral("A"));
    EXPECT_EQ(col("Usuario"), QStringLiteral("OPERADOR"));
    EXPECT_EQ(col("PC"), maker::Sistema().NombreEquipo());
    EXPECT_EQ(col("SYSTEMUSER"), QStringLiteral("Intento de inicio de sesion fallido"));
    EXPECT_EQ(col("Proceso"), NombrePrograma() + QStringLiteral(" EXTRA"));
    EXPECT_EQ(col("ProcesoLote"), QString());
    EXPECT_EQ(col("Cuenta"), QString());
    // Written in the engine's unambiguous form, not the regional one.
    const QDateTime momento = QDateTime::fromString(col("FECHAHORA"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(momento.isValid()) << col("FECHAHORA").toStdString();
    EXPECT_GE(momento, antes);
    gDll.CierraRecordset(rs);
}

TEST_F(Auditoria, LaAccionSigueLasBanderasYLosTextosSeCortan)
{
    struct Caso {
        bool alta, modificacion, error;
        const char *accion;
    };
    // Each case is checked against the newest row: the error flag wins over the others ("ER"),
    // then alta ("A"), then modificacion ("M"), and with no flag set the action is "B".
    const Caso casos[] = {{true, true, true, "ER"}, {true, true, false, "A"}, {false, true, false, "M"},
                          {false, false, false, "B"}};
    int n = 0;
    for (const Caso &c : casos) {
        QString complemento = QStringLiteral("7");
        RegistrarAccionCpte(QStringLiteral(" FC "), QStringLiteral("0001000012A"), complemento, c.alta,
                            c.modificacion, false, QString(300, u'x'), QStringLiteral("  1.1.01.001.000099  "),
                            c.error);
        ++n;
        // ORDER BY ID DESC puts the row just written first, and the valor helper reads only the
        // first row.
        EXPECT_EQ(valor(QStringLiteral("SELECT Tipo_accion FROM V_MV_CPTEACCIONES ORDER BY ID DESC")),
                  QString::fromLatin1(c.accion));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")), QString::number(n));
    // Every case wrote the same type, text and account, so the first row serves; " FC " is trimmed
    // to "FC" and right-aligned to four characters as "  FC".
    EXPECT_EQ(valor(QStringLiteral("SELECT TC FROM V_MV_CPTEACCIONES")), QStringLiteral("  FC"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IdComplemento FROM V_MV_CPTEACCIONES")), QStringLiteral("7"));
    // The 300-character text is cut to 255.
    EXPECT_EQ(valor(QStringLiteral("SELECT LENGTH(SYSTEMUSER) FROM V_MV_CPTEACCIONES")), QStringLiteral("255"));
    // The account is trimmed, then cut to 15 characters: "1.1.01.001.000099" has 17, leaving
    // "1.1.01.001.0000".
    EXPECT_EQ(valor(QStringLiteral("SELECT Cuenta FROM V_MV_CPTEACCIONES")), QStringLiteral("1.1.01.001.0000"));
}

TEST_F(Auditoria, UnApostrofoNoRompeLaFila)
{
    QString complemento = QStringLiteral("0");
    RegistrarAccionCpte(QStringLiteral("FC"), QStringLiteral("0001"), complemento, true, false, false,
                        QStringLiteral("Cliente O'Higgins"), QString(), false);
    // The apostrophe is stored as part of the text, with no operator box.
    EXPECT_EQ(valor(QStringLiteral("SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES")), QStringLiteral("Cliente O'Higgins"));
}

TEST_F(Auditoria, GrabarErrorAuxCompletaElProcesoYCortaLaDescripcion)
{
    UsuarioActual = QStringLiteral("ADMIN");
    QString proceso;
    // The error number is stored as given, and the 300-character description is cut to 250.
    GrabarErrorAux(QStringLiteral("UPDATE X SET Y = 1"), proceso, 547, QString(300, u'd'));
    EXPECT_EQ(proceso, NombrePrograma());

    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM AUX_ERR"), rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    auto col = [&](const char *c) { return rs.Fields()[c].Value().toString(); };
    EXPECT_EQ(col("Proceso"), NombrePrograma());
    EXPECT_EQ(col("Error"), QStringLiteral("547"));
    EXPECT_EQ(col("Descripcion"), QString(250, u'd'));
    EXPECT_EQ(col("Sql"), QStringLiteral("UPDATE X SET Y = 1"));
    EXPECT_EQ(col("PC"), maker::Sistema().NombreEquipo());
    EXPECT_EQ(col("Usuario"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(QDateTime::fromString(col("fecha"), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << col("fecha").toStdString();
    gDll.CierraRecordset(rs);

    // A process name that is already set is neither replaced nor changed, and it is the one
    // stored.
    QString otro = QStringLiteral("Replicacion/SERVIDOR2");
    GrabarErrorAux(QStringLiteral("x"), otro, 1, QStringLiteral("y"));
    EXPECT_EQ(otro, QStringLiteral("Replicacion/SERVIDOR2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Proceso FROM AUX_ERR ORDER BY ID DESC")), otro);
}

} // namespace
