// Lost connection: the database object reopens silently when it can, asks the operator when it
// cannot, and then keeps trying behind the reconnect window.
#include "core/db/DB_Dll.h"

#include "core/db/ModuloCompartido.h"
#include "core/db/TextoSQL.h"
#include "core/db/frmReconectar.h"
#include "platform/ado/Connection.h"
#include "platform/ui/Operador.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

using namespace textosql;

// Loops until the connection is open or the operator gives up. A connection that is already open
// returns at once without reopening. A failed Open goes first to ManejarErrorConexion: 1 means it
// reopened the link, so the loop checks again; 2 means the operator chose to close. Any other
// answer goes to the error dialog, where only Repetir tries again.
bool DB_Dll::AsegurarConexion()
{
    ado::Connection &cnn = gCnn();
    for (;;) {
        if (cnn.State() == ado::adStateOpen || cnn.Open(gConnString, QString(), QString())) {
            // gOpenFlag is taken from the state after the call, not from Open's return value.
            gOpenFlag = cnn.State() == ado::adStateOpen;
            return gOpenFlag;
        }
        const ado::Error &e = cnn.LastError();
        const ErrorInfo error{e.Number, e.Description, e.Source};
        const qint32 decision = ManejarErrorConexion(error.Number, mIntentosAsegurarConexion,
                                                     QStringLiteral("AsegurarConexion"));
        if (decision == 1)
            continue;
        if (decision == 2)
            ui::terminarPrograma();
        if (dialogoError(error, QStringLiteral("AsegurarConexion")) != Decision::Repetir) {
            gOpenFlag = false;
            return false;
        }
    }
}

// Reopens the global connection with a 5-second connect time-out. It returns false, with gOpenFlag
// false, when neither gConnString nor the connection's own string holds any text.
bool DB_Dll::ReintentaConectar()
{
    // Cleared first, so the early return for an empty string leaves the flag false.
    gOpenFlag = false;
    ado::Connection &cnn = gCnn();
    QString texto = gConnString;
    if (cnn.State() != ado::adStateClosed)
        cnn.Close();
    if (texto.isEmpty())
        texto = cnn.ConnectionString();
    if (texto.isEmpty())
        return false;
    // For example, "Provider=X;Data Source=Y" becomes "Provider=X;Data Source=Y;Connect
    // Timeout=5". A text that already names a time-out keeps its own value.
    if (!contiene(texto, QStringLiteral("Connect Timeout=")))
        texto += QStringLiteral(";Connect Timeout=5");
    cnn.setConnectionTimeout(5);
    // After a reopening the command time-out is 10 seconds, not the configured one.
    cnn.setCommandTimeout(10);
    cnn.Open(texto, QString(), QString());
    gOpenFlag = cnn.State() == ado::adStateOpen;
    return gOpenFlag;
}

// Returns 0 for an error that is not a link error, or when the question is already on screen.
// Returns 1 when the link is back, and 2 when the operator declines or the reconnect window is
// left without a link. The caller's intentos counter allows one silent reopen per call while it is
// below 2. It is reset only on success, so from the third call on the operator is asked at once.
qint32 DB_Dll::ManejarErrorConexion(qint32 numero, qint16 &intentos, const QString &rutina)
{
    if (numero != ado::adErrEFail && numero != ado::adErrObjectClosed && numero != ado::adErrInvalidConnection)
        return 0;
    if (intentos < 2) {
        ++intentos;
        if (ReintentaConectar()) {
            intentos = 0;
            return 1;
        }
    }
    // Stops a second question from being stacked while the first is open. processEvents in the
    // reconnect window can lead back here. The caller then falls through to its own error dialog.
    if (mPreguntaEnPantalla)
        return 0;
    mPreguntaEnPantalla = true;
    const QString crlf = QStringLiteral("\r\n");
    int respuesta;
    try {
        respuesta = ui::MsgBox(QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + gDll.gServidor
                                   + QStringLiteral(") ") + crlf + crlf
                                   + QStringLiteral("¿Querés que intentemos reconectar (Sí) ") + crlf
                                   + QStringLiteral("o cerrar la aplicación (No)?"),
                               ui::vbYesNo | ui::vbCritical, QStringLiteral("Conexión a la base de datos"));
    } catch (...) {
        // Without this reset, an exception from MsgBox would leave the flag set and silence every
        // later question.
        mPreguntaEnPantalla = false;
        throw;
    }
    mPreguntaEnPantalla = false;
    // Yes opens the reconnect window for up to 10 attempts. No, or a window left by Cancel,
    // returns 2, and the callers end the program on that value.
    if (respuesta == ui::vbYes && MostrarReconexion(10, rutina)) {
        intentos = 0;
        return 1;
    }
    return 2;
}

void DB_Dll::preguntarConexionPerdida()
{
    const QString crlf = QStringLiteral("\r\n");
    const QString aviso = crlf + crlf + crlf + QStringLiteral("Se perdio la conexion con la base de datos ")
        + gDll.gDBName + crlf + QStringLiteral(" Servidor ") + gDll.gServidor + crlf + crlf
        + QStringLiteral("Elija SI para reintentar conectarse") + crlf
        + QStringLiteral("Elija NO para cerrar la aplicacion") + crlf + crlf + crlf;
    // Yes simply returns, and the caller goes on retrying. No ends the program.
    if (ui::MsgBox(aviso, ui::vbYesNo | ui::vbCritical, QStringLiteral("AVISO AL OPERADOR")) == ui::vbNo)
        ui::terminarPrograma();
}

// Runs rounds of attempts 500 ms apart and shows the progress as a percentage. For example, with
// intentos 10, attempt 3 shows 30. Cancel closes the window and returns what was reached. The
// Retry button ends the round early and starts a new one. A round that ends without a link starts
// another.
bool DB_Dll::MostrarReconexion(qint16 intentos, const QString &rutina)
{
    frmReconectar &ventana = frmReconectar::instancia();
    bool resultado = false;
    for (;;) {
        // These flags are set by the window's buttons, so they must be cleared before each round.
        // Otherwise a press from an earlier round would end the new round at once.
        ventana.Cancelar = false;
        ventana.Reintentar = false;
        ventana.lblMensaje->setText(QStringLiteral("Intentando reconectar con el servidor...\r\n") + rutina);
        ventana.prgIntentos->setValue(0);
        ventana.update();
        ventana.show();
        ventana.update();
        QCoreApplication::processEvents();

        for (int i = 1; i <= intentos; ++i) {
            if (ventana.Cancelar || ventana.Reintentar)
                break;
            ventana.prgIntentos->setValue(int(std::nearbyint(double(i) * 100.0 / intentos)));
            // Retry is enabled only on the last attempt of a round.
            ventana.CmdReintentar->setEnabled(i == intentos);
            QCoreApplication::processEvents();
            if (ReintentaConectar()) {
                resultado = true;
                break;
            }
            ui::esperar(500);
            QCoreApplication::processEvents();
        }
        if (ventana.Cancelar) {
            frmReconectar::descargar();
            return resultado;
        }
        // gOpenFlag is set by ReintentaConectar. Later rounds always run 10 attempts, whatever the
        // first count was.
        if (gOpenFlag)
            break;
        intentos = 10;
        ventana.prgIntentos->setValue(0);
    }
    frmReconectar::descargar();
    return resultado;
}
