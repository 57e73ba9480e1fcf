#pragma once

#include <QString>

// The settings file "tz418vk.ini" of the application folder, as the start-up reads it. The
// road hands the file to the INI object as "TZ418vk.INI": the same file, found without regard
// to case.
inline constexpr const char *kArchivoIniInicio = "TZ418vk.INI";

// Upper-case computer name, "|", upper-case desktop user, cut to 50 characters when longer.
QString CalcularIdentidadEquipo();

// The workstation's connection section: COMPUTER + "|" + USER + "BaseDeDatos".
QString SeccionConexionEquipo();

// The module command line built from the workstation's connection section ("Servidor",
// "DbName", "Usuario", "UserPassWord"; user and password stored sealed), every "|" removed.
QString LineaComandoDesdeArchivoIni();

// Credentials the suite had built in are settings of section "BaseDeDatos", defaulting to the
// suite's values; passwords are kept sealed there.
QString UsuarioInicialIni();   // "UsuarioInicial": the fallback's user when the file has none
QString ClaveInicialIni();     // "ClaveInicial" (sealed): that user's password
QString UsuarioSupervisor();   // "UsuarioSupervisor": the suite's supervisor login
QString BaseEstadisticas();    // "BaseEstadisticas": name of the statistics database
QString LoginEstadisticas();   // "LoginEstadisticas": its login, by default its name
QString ClaveEstadisticas();   // "ClaveEstadisticas" (sealed): its password, by default its name
