/*
 * Tests GActualizarDatoScript and MostrarErrorGrabacion. GActualizarDatoScript sends a list of
 * statements as one transaction on the company connection; on failure it rolls all of them back,
 * records the error in AUX_ERR and may show it to the scripted operator. MostrarErrorGrabacion
 * turns known save errors into explanatory boxes. The fixture starts the outputs at sentinel
 * values so each test can tell which ones a call wrote, and its cuenta and filasError helpers
 * count rows in TA_CONFIGURACION and AUX_ERR.
 */
#include "core/config/Lotes.h"

#include "BaseAbierta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

class Lotes : public BaseAbierta {
protected:
    QString cuenta(const QString &where)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE ") + where);
    }
    QString filasError() { return valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")); }

    // huboError starts true and nroError at -1, so a call that writes them is visible.
    bool huboError = true;
    qint32 nroError = -1;
    QString enviado = QStringLiteral("sin tocar");
    QString textoError = QStringLiteral("sin tocar");
};

const QString kAlta1 = QStringLiteral(
    "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'LOTE1', 'a', 0)");
const QString kAlta2 = QStringLiteral(
    "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'LOTE2', 'b', 0)");
// NOMBRE already exists in the test company, so this insert breaks the key's uniqueness.
const QString kDuplicada = QStringLiteral(
    "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'NOMBRE', 'x', 0)");

TEST_F(Lotes, SinSentenciasNoEnviaNada)
{
    // Empty and blank-only statements are skipped; with nothing left the call only clears
    // huboError and sends nothing.
    GActualizarDatoScript({QString(), QStringLiteral("   "), QString()}, huboError, nroError, false, false, enviado,
                          textoError, true);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(nroError, -1);
    EXPECT_EQ(enviado, QStringLiteral("sin tocar"));
    EXPECT_EQ(textoError, QStringLiteral("sin tocar"));
}

TEST_F(Lotes, UnLoteCorrectoSeConfirmaEntero)
{
    const QString conBlancos = QStringLiteral("  ") + kAlta2 + QStringLiteral(" ");
    GActualizarDatoScript({kAlta1, QString(), conBlancos, QString()}, huboError, nroError, false, false, enviado,
                          textoError, true);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(nroError, 0);
    // Empty entries are dropped, but a statement with blanks around it is sent unchanged; after
    // the BEGIN TRANSACTION line each sent statement ends with a carriage return.
    EXPECT_EQ(enviado, QStringLiteral("BEGIN TRANSACTION \r\r\r") + kAlta1 + u'\r' + conBlancos + u'\r');
    EXPECT_EQ(textoError, QStringLiteral("sin tocar"));
    EXPECT_EQ(cuenta(QStringLiteral("Clave IN ('LOTE1', 'LOTE2')")), QStringLiteral("2"));
    EXPECT_EQ(filasError(), QStringLiteral("0"));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Lotes, UnaSentenciaFallidaDeshaceTodoYDejaUnaFilaDeError)
{
    operador.responder(ui::vbOK);
    // The failing insert comes after kAlta1, so that earlier insert has already run and must be
    // undone.
    GActualizarDatoScript({kAlta1, QString(), kDuplicada, QString(), kAlta2}, huboError, nroError, false, false,
                          enviado, textoError, true);
    EXPECT_TRUE(huboError);
    EXPECT_EQ(nroError, 2627);
    // The error text is the number, " : " and the description, ended by a single CRLF.
    EXPECT_TRUE(textoError.startsWith(QStringLiteral("2627 : "))) << textoError.toStdString();
    EXPECT_TRUE(textoError.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(textoError.count(QStringLiteral("\r\n")), 1) << "the closing entry is not listed";
    EXPECT_EQ(cuenta(QStringLiteral("Clave IN ('LOTE1', 'LOTE2')")), QStringLiteral("0")) << "all or nothing";
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'NOMBRE'")),
              QStringLiteral("Comercial del Plata S.A."));

    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Aviso al Operador!"));
    EXPECT_EQ(operador.avisos()[0].texto, textoError);
    // The box is critical, has the operator title and shows the same text the call returned.
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbCritical);

    EXPECT_EQ(filasError(), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Error FROM AUX_ERR")), QStringLiteral("2627"));
    // The AUX_ERR row keeps the whole sent text and the returned error text.
    EXPECT_EQ(valor(QStringLiteral("SELECT Sql FROM AUX_ERR")), enviado);
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM AUX_ERR")), textoError);

    // The connection is usable and out of the transaction afterwards.
    GActualizarDatoScript({kAlta1}, huboError, nroError, false, false, enviado, textoError, true);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(cuenta(QStringLiteral("Clave = 'LOTE1'")), QStringLiteral("1"));
}

TEST_F(Lotes, Un2627ToleradoDaLaDescripcionSolaSinMensaje)
{
    // The fourth argument tolerates error 2627: the text is the bare description and no box is
    // shown, but the batch is still rolled back and logged, with an empty description.
    GActualizarDatoScript({kAlta1, kDuplicada}, huboError, nroError, true, false, enviado, textoError, true);
    EXPECT_TRUE(huboError);
    EXPECT_EQ(nroError, 2627);
    EXPECT_FALSE(textoError.isEmpty());
    EXPECT_FALSE(textoError.startsWith(QStringLiteral("2627 : ")));
    EXPECT_FALSE(textoError.contains(QStringLiteral("\r\n")));
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("Clave = 'LOTE1'")), QStringLiteral("0")) << "rolled back all the same";
    EXPECT_EQ(filasError(), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM AUX_ERR")), QString());
}

TEST_F(Lotes, SinMensajeNoSeMuestraNada)
{
    // The last argument turns the box off; the error row is still written.
    GActualizarDatoScript({kDuplicada}, huboError, nroError, false, false, enviado, textoError, false);
    EXPECT_TRUE(huboError);
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_EQ(filasError(), QStringLiteral("1"));
}

TEST_F(Lotes, UnaConfirmacionRechazadaTambienSeDeshace)
{
    // With deferred reference checks the engine refuses the COMMIT itself.
    const QString cliente = QStringLiteral(
        "INSERT INTO MA_CLIENTES (CODIGO, RAZON_SOCIAL) VALUES ('SINCTA', 'Cliente sin cuenta')");
    operador.responder(ui::vbOK);
    GActualizarDatoScript({QStringLiteral("PRAGMA defer_foreign_keys = ON"), kAlta1, cliente}, huboError, nroError,
                          false, false, enviado, textoError, true);
    EXPECT_TRUE(huboError);
    EXPECT_NE(nroError, 0);
    EXPECT_EQ(cuenta(QStringLiteral("Clave = 'LOTE1'")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLIENTES WHERE CODIGO = 'SINCTA'")), QStringLiteral("0"));
    EXPECT_EQ(filasError(), QStringLiteral("1"));

    GActualizarDatoScript({kAlta2}, huboError, nroError, false, false, enviado, textoError, true);
    EXPECT_FALSE(huboError) << "no transaction is left open";
    EXPECT_EQ(cuenta(QStringLiteral("Clave = 'LOTE2'")), QStringLiteral("1"));
}

// The engine gives the whole transaction up when the file cannot grow; the rest of the batch
// must not run on in autocommit.
TEST_F(Lotes, UnLoteDeCincoMilSentenciasQueLlenaElDiscoNoDejaNada)
{
    const int paginas = valor(QStringLiteral("PRAGMA page_count")).toInt();
    ASSERT_GT(paginas, 0);
    // Capping the database 40 pages above its current size makes the 5000 inserts of 200-character
    // values run out of room partway through.
    ASSERT_TRUE(gDll.gCnn().Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas + 40)));
    QStringList script;
    const QString relleno(200, u'x');
    for (int i = 0; i < 5000; ++i)
        script << QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                                 "VALUES ('LLENO', 'C%1', '%2', 0)")
                      .arg(i)
                      .arg(relleno);
    operador.responder(ui::vbOK);
    GActualizarDatoScript(script, huboError, nroError, false, false, enviado, textoError, true);
    EXPECT_TRUE(huboError);
    // 1105 is the number reported when the file cannot grow.
    EXPECT_EQ(nroError, 1105) << "a full disk is not error 0";
    EXPECT_TRUE(textoError.startsWith(QStringLiteral("1105 : "))) << textoError.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("Grupo = 'LLENO'")), QStringLiteral("0")) << "all or nothing";
    EXPECT_EQ(operador.avisos().size(), 1);
    EXPECT_FALSE(gDll.gCnn().TransactionLost()) << "the batch's own rollback ends it";

    // A following small batch succeeds, so the connection is left outside any transaction.
    GActualizarDatoScript({kAlta1}, huboError, nroError, false, false, enviado, textoError, true);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(cuenta(QStringLiteral("Clave = 'LOTE1'")), QStringLiteral("1"));
}

TEST_F(Lotes, MostrarErrorGrabacionExplicaLosErroresConocidos)
{
    operador.responder(ui::vbOK);
    // Error 3421 gives the conversion box naming the field, and the function returns 0.
    EXPECT_EQ(MostrarErrorGrabacion(ErrorInfo{3421, QStringLiteral("conversion"), {}}, QStringLiteral("PRECIO")), 0);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Error en conversion de datos"));
    EXPECT_EQ(operador.avisos()[0].texto,
              QStringLiteral("Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar "
                             "numeros\r\n\r\n2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: "
                             "PRECIO"));

    // A NULL into a NOT NULL column, as the connection lists it.
    gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave) VALUES ('DATOS', NULL)"));
    ASSERT_FALSE(gDll.gCnn().Errors().isEmpty());
    ASSERT_EQ(gDll.gCnn().Errors()[0].NativeError, 515);
    operador.responder(ui::vbOK);
    // This number is resolved from the connection's error list: a native 515 gives the NOT NULL
    // box, and the list is cleared after it.
    EXPECT_EQ(MostrarErrorGrabacion(ErrorInfo{-2147217873, QStringLiteral("x"), {}}, QStringLiteral("CLAVE")), 0);
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
    EXPECT_TRUE(operador.avisos().last().texto.startsWith(QStringLiteral("Descripcion del Error: 515 - ")));
    EXPECT_TRUE(gDll.gCnn().Errors().isEmpty());

    // The duplicate insert leaves a duplicate-key error on the connection, so the same number now
    // gives the duplicate-key box.
    gDll.EjecutaConsultaSQL(kDuplicada);
    operador.responder(ui::vbOK);
    EXPECT_EQ(MostrarErrorGrabacion(ErrorInfo{-2147217873, QStringLiteral("x"), {}}, QStringLiteral("CLAVE")), 0);
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Clave Duplicada"));
    EXPECT_TRUE(operador.avisos().last().texto.endsWith(
        QStringLiteral("\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente")));

    // Anything else goes to the shared reporter, whose answer comes back.
    operador.responder(ui::vbIgnore);
    // An unknown number goes to the shared reporter, and its answer, vbIgnore, is returned.
    EXPECT_EQ(MostrarErrorGrabacion(ErrorInfo{91, QStringLiteral("Variable de objeto no establecida"), {}},
                                    QStringLiteral("X")),
              ui::vbIgnore);
    EXPECT_TRUE(operador.avisos().last().titulo.contains(QLatin1String("Actualizar Datos")));
}

} // namespace
