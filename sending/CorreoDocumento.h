#pragma once
// A document mailed by the e-mail rules: the first active rule whose activation code holds the
// type code decides; the document is printed into a new working folder (an HTML page and the
// attachment in the configured format, a PDF exported from the saved report) and the sending
// window is filled and sends at once or is shown for the operator to confirm.

#include <QString>

class FrmEnviar;

// The print-file type of an attachment format ("HTML"/"HTM" 22, "RTF" 15, "XLS" 25, "PDF" 31,
// "RPT" 7, any case); another text keeps `anterior`.
int TipoArchivoFormato(const QString &formato, int anterior);

// What the document step left: the working folder, the page file and the attachment list.
struct ArchivosDocumento {
    QString Carpeta;
    QString Pagina;
    QString Adjuntos;
};

// Result of the document step.
enum class PasoDocumento {
    Listo,       // files written (or nothing to print for the type)
    PorPantalla, // printed to the report window: nothing is sent
    Terminado,   // the print rows are not there (the operator ended a receipt's, or the database refused
                 // their commit and the operator was told): nothing is printed or sent
    Abandonado,  // the operator ended the mail after a failure: the window stays loaded
};

// Prints the document of `TC` and `IdComprobante` (13 characters: point of sale, number, letter)
// into a new working folder; a blank `Cuenta` becomes the voucher id; then the window's web view
// shows the footer page. `TC` is the caller's again on return. A failing statement goes to the
// operator under the routine name "Aceptar" (retry, ignore or end).
PasoDocumento PrepararAdjuntosDocumento(FrmEnviar &ventana, QString &Cuenta, QString &TC, const QString &IdComprobante,
                                        bool PorPantalla, ArchivosDocumento &archivos);

// The document mail of the suite's modules, on the sending window `ventana` (whose load runs at
// the first touch). See the header comment; `TC` is the caller's again on return. A failing
// statement goes to the operator under the routine name "Aceptar": retry runs it again, ignore
// goes on with the next one, any other answer ends the method without unloading the window.
void VerificaeMail(FrmEnviar &ventana, QString &Cuenta, QString &TC, const QString &IdComprobante, bool &PorPantalla,
                   bool &ForzarEnvio, const QString &eMailFijo);
