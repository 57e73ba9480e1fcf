/*
 * Sends a list of statements to the server as one transactional batch and reports its failure, and
 * explains a failed save to the operator. The batch text opens the transaction itself; a scope
 * object then owns the matching COMMIT or ROLLBACK, so any early exit rolls back. Connection
 * errors are read and cleared after the batch and again after the commit, and the error row is
 * written only once the rollback has been sent.
 */
#include "core/config/Lotes.h"

#include "core/config/Auditoria.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ui/Operador.h"

namespace {

const QString kSalto = QStringLiteral("\r\n");

QString lineasDeError(const ado::Errors &errores)
{
    // SQL Server closes the list with "The statement has been terminated": not listed.
    const int hasta = errores.Count() == 1 ? 1 : errores.Count() - 1;
    QString lineas;
    // Example: three entries list the first two; a single entry is listed. Called only with a
    // non-empty list.
    for (int i = 0; i < hasta; ++i)
        lineas += QString::number(errores[i].NativeError) + QStringLiteral(" : ") + errores[i].Description + kSalto;
    return lineas;
}

// Leaving the batch any way but through COMMIT rolls it back, so its data is all or nothing.
class TransaccionDelLote {
public:
    ~TransaccionDelLote()
    {
        if (m_abierta)
            deshacer();
    }
    void deshacer()
    {
        if (!m_abierta)
            return;
        // Cleared before the ROLLBACK is sent, so a second call or the destructor sends nothing
        // more.
        m_abierta = false;
        gDll.EjecutaConsultaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    }
    // A refused commit leaves its errors in `errores` and is rolled back.
    void confirmar(ado::Errors &errores)
    {
        gDll.EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION"));
        errores = gDll.gCnn().Errors();
        gDll.gCnn().Errors().Clear();
        if (errores.isEmpty())
            m_abierta = false;
        else
            deshacer();
    }

private:
    bool m_abierta = true;
};

} // namespace

void GActualizarDatoScript(const QStringList &script, bool &huboError, qint32 &nroError, bool ignorar2627,
                           bool ignorar547, QString &textoEnviado, QString &textoError, bool mostrarMensaje)
{
    huboError = false;
    QString lote;
    bool alguna = false;
    // Example: the statements A, a blank one and B give the text CR A CR B; the blank one is
    // dropped.
    for (const QString &sentencia : script) {
        if (sentencia.trimmed().isEmpty())
            continue;
        lote += u'\r' + sentencia;
        alguna = true;
    }
    // Returning here, before the transaction object exists, sends neither the batch nor any
    // ROLLBACK.
    if (!alguna)
        return;
    lote = QStringLiteral("BEGIN TRANSACTION \r\r") + lote + u'\r';
    textoEnviado = lote;

    TransaccionDelLote transaccion;
    gDll.EjecutaConsultaSQL(lote);

    ado::Errors errores = gDll.gCnn().Errors();
    gDll.gCnn().Errors().Clear();
    // Commit is tried only on a clean batch; a refused commit refills errores, so the next test
    // covers both failures.
    if (errores.isEmpty())
        transaccion.confirmar(errores);
    if (errores.isEmpty()) {
        nroError = 0;
        return;
    }

    huboError = true;
    nroError = errores[0].NativeError;
    QString lineas = lineasDeError(errores);
    textoError = lineas;
    // A tolerated duplicate key or reference error empties lineas, so the AUX_ERR row carries no
    // lines and no message is shown.
    if ((ignorar2627 && nroError == 2627) || (ignorar547 && nroError == 547)) {
        textoError = errores[0].Description;
        lineas.clear();
    }
    // Rolled back before the error row is written, so the row survives.
    transaccion.deshacer();

    QString proceso = NombrePrograma();
    GrabarErrorAux(lote, proceso, nroError, lineas);
    if (!lineas.trimmed().isEmpty() && mostrarMensaje)
        ui::MsgBox(lineas, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
}

qint16 MostrarErrorGrabacion(const ErrorInfo &ErrorActual, const QString &Campo)
{
    const QString conversion = QStringLiteral("Verifique las siguientes opciones: ") + kSalto + kSalto
                               + QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + kSalto + kSalto
                               + QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + kSalto
                               + kSalto + QStringLiteral("En el campo: ") + Campo;
    // The caller's own error number is tested before the connection's list is looked at.
    if (ErrorActual.Number == 3421) {
        ui::MsgBox(conversion, ui::vbCritical, QStringLiteral("Error en conversion de datos"));
        return 0;
    }
    // Only the connection's first error picks the explanation; each explained case clears the
    // list, while errors passed to the reporter are left in it.
    ado::Errors &errores = gDll.gCnn().Errors();
    if (!errores.isEmpty()) {
        const ado::Error primero = errores[0];
        const QString descripcion = QStringLiteral("Descripcion del Error: ") + QString::number(primero.NativeError)
                                    + QStringLiteral(" - ") + primero.Description;
        switch (primero.NativeError) {
        case 1010:
            ui::MsgBox(conversion, ui::vbCritical, QStringLiteral("Error en conversion de datos "));
            errores.Clear();
            return 0;
        case 515:
            ui::MsgBox(descripcion, ui::vbCritical,
                       QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            errores.Clear();
            return 0;
        case 2627:
            ui::MsgBox(descripcion + kSalto + kSalto
                           + QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente "
                                            "grabar nuevamente"),
                       ui::vbCritical, QStringLiteral("Clave Duplicada"));
            errores.Clear();
            return 0;
        default:
            break;
        }
    }
    const int respuesta = RegistraError(ErrorActual, BotonesErrorPorDefecto, QStringLiteral("Actualizar Datos"));
    // Any other answer of the reporter comes back as 0, the same as an explained error.
    if (respuesta == ui::vbAbort || respuesta == ui::vbRetry || respuesta == ui::vbIgnore)
        return qint16(respuesta);
    return 0;
}
