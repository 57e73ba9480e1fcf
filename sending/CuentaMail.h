#pragma once
// The mail account a send goes from: the user's own mail fields, then the company's mail
// settings, then the installation's sender account.

#include <QString>

struct CuentaMail {
    QString TipoServidor; // "Gmail", "Hotmail", "Otro" or any other text (compared without case)
    QString UsuarioMail;  // login name, also the sender address
    QString PasswordMail; // never logged or shown
    QString OtroServidor; // host for kinds other than Gmail and Hotmail
    QString EmailDe;      // reply address
};

// The installation's sender account, in the settings file (section "CorreoEnvio": "Servidor",
// "Usuario", "UsuarioAlterno" and "Clave", the password sealed as stored credentials are). It
// replaces the suite's built-in account: without these keys there is none.
struct CuentaInstalacion {
    QString Servidor;
    QString Usuario;
    QString UsuarioAlterno;
    QString Clave;
};
CuentaInstalacion LeerCuentaInstalacion();
// True for either sender address of the installation's account (such sends always go on 465).
bool EsRemitenteInstalacion(const QString &usuario);

// A stored mail password: sealed ones are opened (one that does not open gives an empty text,
// never the sealed one); the suite's other programs store them in clear, which is taken as is.
QString AbrirClaveMail(const QString &guardada);

// Loads the account for UsuarioActual from TA_USUARIOS on gDll, the "DATOS" settings and the
// installation's account, in that order of precedence.
CuentaMail CargarCuentaMail();
