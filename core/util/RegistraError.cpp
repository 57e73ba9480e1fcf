#include "core/util/RegistraError.h"

#include "core/util/CarpetaTemporal.h"
#include "platform/ui/Operador.h"
#include "platform/vb/CodePage.h"

#include <QFile>

namespace {

QString palabraRespuesta(int respuesta)
{
    switch (respuesta) {
    case ui::vbRetry: return QStringLiteral("Reintentar");
    case ui::vbIgnore: return QStringLiteral("Ignorar");
    case ui::vbAbort: return QStringLiteral("Abortar");
    case ui::vbCancel: return QStringLiteral("Cancelar");
    case ui::vbYes: return QStringLiteral("Sí");
    case ui::vbNo: return QStringLiteral("No");
    default: return QString();
    }
}

// KQERR.LOG in the temporary folder; none when there is no temporary folder.
QString archivoLogErrores()
{
    const QString carpeta = CarpetaTemporal();
    return carpeta.isEmpty() ? QString() : carpeta + QStringLiteral("KQERR.LOG");
}

// The log holds error texts (statements, names, amounts): a new one is its owner's only.
bool abrirLog(QFile &log)
{
    return log.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The log is never read back; a line that cannot be written is lost silently.
void anotarLinea(const QString &archivoLog, const QString &linea)
{
    QFile log(archivoLog);
    if (abrirLog(log))
        log.write(vb::toWindows1252(linea) + "\r\n");
}

QString mensajeError(const ErrorInfo &err)
{
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(err.Number).trimmed()
        + QStringLiteral(") ") + err.Description.trimmed();
}

} // namespace

QString LineaLogErrores(const QDateTime &momento, const QString &rutina, const QString &mensaje,
                        int respuesta)
{
    return momento.toString(QStringLiteral("MM-dd-yyyy")) + u' '
        + momento.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") + rutina
        + QStringLiteral(" Mensaje ") + mensaje + QStringLiteral(" Respondió : ")
        + palabraRespuesta(respuesta);
}

int InformarError(const ErrorInfo &err, int botones, const QString &rutina, const QString &marca,
                  const QString &archivoLog)
{
    if (err.Number == 0)
        return 0;
    const QString mensaje = mensajeError(err);
    const QString textoRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = err.Source + textoRutina + marca;

    const int respuesta = ui::MsgBox(mensaje, botones, titulo);

    anotarLinea(archivoLog, LineaLogErrores(QDateTime::currentDateTime(), textoRutina.trimmed(),
                                            mensaje.trimmed(), respuesta));
    return respuesta;
}

int RegistraError(const ErrorInfo &err, int botones, const QString &rutina)
{
    const QString archivo = archivoLogErrores();
    if (err.Number == 0) {
        // The log is opened for appending before the number is looked at: the file exists
        // afterwards even though nothing is written.
        QFile log(archivo);
        abrirLog(log);
        return 0;
    }
    return InformarError(err, botones, rutina, QStringLiteral(" Aviso al operador!!! - 2 "),
                         archivo);
}

void AnotaError(const ErrorInfo &err, const QString &rutina)
{
    if (err.Number == 0)
        return;
    anotarLinea(archivoLogErrores(),
                LineaLogErrores(QDateTime::currentDateTime(), QStringLiteral("- ") + rutina,
                                mensajeError(err).trimmed(), 0));
}
