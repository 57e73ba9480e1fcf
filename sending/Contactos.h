#pragma once
// The contacts of the sending window: the contact boxes filled from the e-mail directory for
// the recipient, and the recipient saved as a contact (with its account) before a mail goes.

#include <QString>

// The contact boxes' cue texts, shown (in grey) while a box holds no real value.
inline const QString kGuiaNombre = QStringLiteral("Ingrese el Nombre");
inline const QString kGuiaCargo = QStringLiteral("Ingrese el Cargo");
inline const QString kGuiaCelular = QStringLiteral("Ingrese el Celular");

struct CajasContacto {
    QString Nombre;
    QString Cargo;
    QString Telefono;
};

// The boxes for the recipient box's text: the directory's first row for that address, a cue
// text for an empty column; without a row (or a recipient), Nombre empty and the other cues.
CajasContacto VerificarContacto(const QString &para);

// IdContacto of the first MA_CONTACTOS row whose email is the trimmed recipient or `EMail`
// (a blank one matches nothing); 0 when none.
qint32 ObtenerIdContacto(const QString &para, const QString &EMail);

// Inserts or updates the contact of the recipient and links it to `Cuenta` (when given).
// A blank `EMail` takes the recipient. Nothing is saved for "Seleccion Multiple", nor for an
// address the directory knows when `NombreCuenta` is blank. Cue texts save empty values.
void GrabarContacto(const QString &para, const CajasContacto &cajas, QString &EMail, const QString &Cuenta,
                    const QString &NombreCuenta);
