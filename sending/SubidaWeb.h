#pragma once
// Publishing a file on the maker's web file server: an HTTPS form upload into the customer's
// folder, whose public address becomes the window's document link.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The upload server: "https://" + the setting "SubidaWebHost" (group "DATOS"), else the
// maker's own host. No trailing "/".
QString ServidorSubida();
// The upload page on that server: the setting "SubidaWebPagina", else the maker's own page.
QString PaginaSubida();

// The query-text form of a text: letters and digits of ASCII and "-", "_", ".", "!" pass, a
// blank becomes "+", every other character its UTF-8 bytes as "%XX".
QString URLEncode(const QString &str);
// An escaped URL piece as a file name: "+" is a blank when `Force`, escapes decoded (UTF-8
// bytes, or Windows-1252 when they are not UTF-8), "/" becomes "\". `Value` gets the decoded
// text; the answer is that text with every blank made "_".
QString GetStringFile(QString &Value, bool Force);
// The decoded file name after the last "/" of the URL; "" when there is none.
QString NombreArchivoDeURL(const QString &url);

// The stamp of an uploaded file's name: yyyyMMddhhmmss, so that two uploads never share a name.
QString SelloSubida(const QDateTime &momento);
// 27 hyphens and the milliseconds since midnight in upper-case hexadecimal, counted as the
// single-precision timer does.
QByteArray LimiteMultipart(const QTime &hora);
// The form body of one file in the field "archivo": part header (Windows-1252), the file's
// bytes unchanged, closing line.
QByteArray CuerpoSubida(const QByteArray &limite, const QString &nombreArchivo, const QByteArray &datos);

// POSTs the file to `sURL` + "?ruta_destino=" + the encoded server path. True on status 200.
// A missing file, another status or a failed transfer is told unless `silencioso`.
bool SubirArchivoHTTPS(const QString &sURL, const QString &sRutaArchivo, const QString &sRutaDestino,
                       bool silencioso = false);

// The upload command of the sending window. Refused without a customer code or without the
// FTP client "ruvov.exe" (told unless `silencioso`; `LinkDocumento` untouched). Otherwise
// `LinkDocumento` becomes the file's public address, or "** Error al subir el archivo " + name
// when the upload failed. `nombreArchivo` comes back as "DOCUMENTO_TMP" when blank, `Ext`
// without dots. True when the file was uploaded.
bool uploadAdjuntoWeb(const QString &archivoOriginal, QString &nombreArchivo, QString &Ext, bool MantenerNombre,
                      bool EsContrato, bool EsPresupuesto, bool silencioso, QString &LinkDocumento);
