#pragma once
// The e-mail routines the sending window, the document links and the document e-mail by rules
// share: report export, the HTML body of a plain message, the style sheet of HTML mails.

#include <QString>
#include <QStringList>

namespace eMailAux {

// Module values exchanged between the sending window and its callers; they live for the run.
struct ValoresMail {
    QString ArchivoReporteMail;      // the report file the cheque window printed for the mail
    int ModoEnvioMail = 0;           // 1 after an automatic send, 0 after one without, 2 on exit
    QStringList ListaDestinatarios{QString()};
    QString UltimoPara;
    QString UltimoAsunto;
    QString UltimoMensaje;
    QString ArchivoEstiloCSS;        // the style sheet written last
};
ValoresMail &valores();
void reiniciarValores();

// The report engine's number for a failed export, shown in ExportarArchivo's box.
constexpr int kErrorExportacion = 20599;

// Exports the report file `ruta` to `destino` in the engine's format code `formato` (31 PDF;
// 7, 15, 22, 25 as the engine writes them). A missing file shows "No se encontró el Reporte"
// (unless `silencioso`) and exports nothing. An engine failure shows nothing: it returns false
// with the reason in `error`, so that the caller decides whether to tell it.
bool ExportarReporte(const QString &ruta, const QString &destino, int formato, QString *error = nullptr,
                     bool silencioso = false);

// The same export; an engine failure asks the operator to abort, retry or ignore.
bool ExportarArchivo(const QString &ruta, const QString &destino, int formato);

// "<HTML><BODY>" + the text with every CR replaced by "<BR>" + "</BODY></HTML>". The text is
// not escaped: the budget anchors in a message are HTML. The replaced text goes back to `texto`.
QString TextoAHtml(QString &texto);

// "#RRGGBB" for a stored colour number (red in the low byte); `ok` false for a text that is
// not a number.
QString ColorAHtml(const QString &color, bool *ok = nullptr);

// The subject as mails carry it: lower case with its first character in upper case.
QString AsuntoConMayuscula(const QString &asunto);

// Writes "Style_ZovuVOZE.css" into `carpeta` with one class per classification row of gDll; no
// folder writes nothing and leaves no sheet named.
void GenerarEstiloCSS(const QString &carpeta);

} // namespace eMailAux
