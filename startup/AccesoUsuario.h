#pragma once

#include <QString>

// The login check of an application user against TA_USUARIOS on the main connection. True when
// the user exists in this program's family and the password matches (without regard to case);
// only then are UsuarioActual, EsAdministrador and the connection's administrator flag set.
// The password never enters a statement: the stored one is read and compared here.
bool ValidarUsuario(const QString &UsuarioIngresado, const QString &ClaveIngresada);

// The access-log row of this program start in Control_Acceso, with the menu task through which
// the user reaches the program. An empty NombreFormulario stands for the executable's name.
void RegistrarIngreso(const QString &NombreFormulario = QString());

// The program name under which a program's menu entry is registered (the suite's variants share
// their base program's entry).
QString ProgramaDelMenu(const QString &programa);
