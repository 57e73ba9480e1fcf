#pragma once
// Document links: the budget link through which the customer views and signs a budget on the
// maker's web site (modHelpDeskWeb), its rewrite in the message for the current recipient, the
// working folder of document files and the window's small file writer.

#include <QDateTime>
#include <QString>

// The budget site: "https://" + the setting "PresupuestoWebHost" (group "DATOS"), else the
// maker's own site.
QString SitioPresupuestos();

// The account code scrambled for the site: each character becomes a group of three, itself and
// two random digits 1 to 9, the character's place in the group following a fixed cycle.
QString MezclarDigitos(const QString &texto);

// site + "/ac/budget_file?id=" + scrambled account (untrimmed, percent-encoded) + "&ib=" + the setting
// "DATABASE_ID_WEB" ("106" when blank) + "&idc=" + the trimmed contact id.
QString ArmarLinkPresupuestoWeb(const QString &cuenta, const QString &idContacto);

// The link text of a budget ("PR") while the setting "GeneralinkPrespuesto" is "SI"; else empty.
QString TextoLinkPresupuesto(const QString &TC, const QString &generaLinkPresupuesto);
// "<a href='" + link + "'> '" + text + "' </a>."
QString AnclaLink(const QString &link, const QString &texto);

// The message with its budget link written anew for the contact: for a budget with the setting
// on, the first old anchor is cut out and the new one appended on its own line; any other
// message comes back unchanged.
QString CambiarLinkPresupuesto(const QString &mensaje, const QString &TC, const QString &generaLinkPresupuesto,
                               const QString &cuenta, const QString &idContacto);

// Records the published budget file (id + ".PDF") for the account, unless the account already
// has a row for that budget number. False, with the engine's reason in `error`, when it fails.
bool RegistrarArchivoPresupuesto(const QString &cuenta, const QString &idComprobante, bool esPresupuesto,
                                 QString *error = nullptr);

// Prints a budget for its publication into a new working folder: the page `Archivo` (account +
// ".htm", HTML) and the attachment `ArchivoAdjunto` (account + "1." + the setting
// "eMail_formatoadjunto", "PDF" when blank: printed as a report file and exported). The account
// is the untrimmed code. False, told to the operator unless `silencioso`, when the folder cannot
// be made, the format is unknown or a file was not written; false with nothing printed when the
// database refused the budget's print rows (the rows' own message tells it).
bool ImprimirPresupuestoParaPublicar(const QString &TC, const QString &IdComprobante, const QString &Cuenta,
                                     const QString &Suc, const QString &Nro, const QString &Letra, QString &Archivo,
                                     QString &ArchivoAdjunto, bool silencioso = false);

// A new working folder for document files: the temporary folder, then "E-MAILS", "ENVIOS", the
// date in the short date form with "-" for "/" and the time (HH:mm:ss) with "." for ":", each
// level created when missing. Ends with a separator; empty when it cannot be made.
QString CrearCarpetaEnvio(const QDateTime &ahora = QDateTime::currentDateTime());

// Writes `Dato` as one CR LF line (Windows-1252) to `ruta`: a new file with `NoAgrega`, else
// appended. Errors are ignored.
void crearArchivo(const QString &ruta, const QString &Dato, bool NoAgrega);
