#pragma once
// The sending window's attachment list and pictures: files added from the open dialog, each
// listed file opened with its program, picture stamps and the thumbnail that is uploaded.

#include <QDateTime>
#include <QString>

#include <functional>

// The attachment list after the open dialog's answer `nombreArchivo`: one full path, or the
// folder followed by the chosen names, NUL-separated. Pieces are joined with ";".
QString AgregarAdjuntos(const QString &lista, const QString &nombreArchivo);

// The open dialog's answer in the form AgregarAdjuntos reads: nothing for a cancel, the path of
// a single file, else the folder of the first file and every name, NUL-separated.
QString NombreArchivoDialogo(const QStringList &elegidos);

// The caller's attachment list (";"-joined) with each report file among it (a piece that contains
// ".RPT", any case) exported to a PDF of its own in the temporary folder; the other files stay as
// they are, in their places. A report that cannot be exported leaves its PDF's path all the same,
// also when the private folder cannot be made (then under a folder of the temporary folder that
// is not there).
QString ReportesAPdf(const QString &lista, bool silencioso);

// Opens every file of an attachment list (";"-joined) with the program the desktop associates
// with it; empty pieces are skipped.
void AbrirAdjunto(const QString &QueArchivo, bool MostrarVentana);

// The stamp of a picked or pasted picture: year, month, day, hour, minute and second, each in
// two digits (four for the year), so that two pictures never share a name.
QString SelloImagen(const QDateTime &momento);

// The working copy of a picture under the stamp: application folder + "IMAGENES/TMP_" + stamp + ".jpg".
QString CopiaTrabajoImagen(const QString &sello);

// Makes the stored copy and the 1100 x 950 thumbnail "IMAGENES/thumbs5/<stamp>.bmp" of the
// working copy `Tmp`, hands the thumbnail to `subir` and deletes the working copy. On return
// `Tmp` holds the thumbnail's full path. False when the thumbnail could not be made (the
// working copy stays and nothing is uploaded).
bool GeneraThumb(QString &Tmp, const QString &sello, const std::function<void(const QString &)> &subir);
