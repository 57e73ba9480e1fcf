#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The registered connections of this machine: "BASES.TXT" in the application folder, one entry
// per line, five comma-separated fields, Windows-1252 text with CR LF line ends.
struct EntradaBase {
    QString nombre;   // DATABASE / SERVER in capitals
    QString base;
    QString usuario;  // the database name
    QString clave;    // the database name, sealed
    QString servidor; // as typed, with ":" and a port when one was typed
};

// Application folder + "BASES.TXT" (an existing file is found without regard to case).
QString RutaListaBases();

// Entry name of a connection: the database trimmed in capitals, " / ", the server trimmed in
// capitals and cut before its first ":". A server of the embedded engine ("sqlite:" and a
// folder) is kept whole: its ":" introduces the folder, not a port.
QString NombreEntradaBase(const QString &base, const QString &servidor);

// A server field split as the list readers take it: host before the first ":", port after it.
// *tienePuerto is false for a field without ":" and for the embedded engine's folder.
QString ServidorSinPuerto(const QString &campo, QString *puerto, bool *tienePuerto);

// Reads the fields of the list as a stream: a comma or a line end ends a field, blanks around
// an unquoted field are dropped, a field in double quotes may hold commas, empty lines between
// entries are skipped. Five fields make an entry.
class LectorBases {
public:
    explicit LectorBases(const QByteArray &contenido);
    bool fin() const;
    // The next entry; false at the end, and false with *incompleta when the file ends inside
    // an entry (a broken list).
    bool siguiente(EntradaBase &entrada, bool *incompleta = nullptr);

private:
    QString campo();
    QString m_texto;
    int m_pos = 0;
    bool m_inicioDeLinea = true;
};

// Appends an entry to the list file (`ruta`), the password sealed. The line goes after a lone
// CR when the file does not end with a line break. A field holding a comma is written between
// double quotes, so that it stays one field. False and *error when the file cannot be written
// or the password cannot be sealed, and when a value holds a double quote, a line break or a
// character outside the code page (the file cannot hold them); nothing is written then.
bool RegistrarBase(const QString &ruta, const QString &nombre, const QString &base, const QString &usuario,
                   const QString &clave, const QString &servidor, QString *error = nullptr);
