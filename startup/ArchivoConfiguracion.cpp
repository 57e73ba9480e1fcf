/*
 * Reads the start-up settings from the INI file named by kArchivoIniInicio. Shared values sit in
 * section BaseDeDatos, and this workstation's connection sits in a section named after the
 * computer and desktop user. Every reader has a built-in default. Sealed passwords pass through
 * descifrarCredencial, while the workstation's user and password pass through the Funciones
 * decoder.
 */
#include "startup/ArchivoConfiguracion.h"

#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Credenciales.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "startup/LineaComando.h"

namespace {

const QString kSeccionBase = QStringLiteral("BaseDeDatos");
// The statistics database of the suite: one 15-character name that is also its login and password.
const QString kBaseEstadisticas = QStringLiteral("ESTADISTICAS_VX");

QString leer(const QString &seccion, const QString &clave, const QString &porDefecto)
{
    return maker::ArchivoIni().LeerValor(QString::fromLatin1(kArchivoIniInicio), seccion, clave, porDefecto);
}

// A sealed setting; a value that does not open gives an empty text, never the sealed one.
QString leerSellado(const QString &clave, const QString &porDefecto)
{
    const QString sellado = leer(kSeccionBase, clave, QString());
    // A missing key returns the default as it stands. Only a stored value is opened.
    return sellado.isEmpty() ? porDefecto : maker::descifrarCredencial(sellado);
}

} // namespace

QString CalcularIdentidadEquipo()
{
    const maker::Sistema sistema;
    const QString identidad = sistema.NombreEquipo().toUpper() + u'|' + sistema.NombreUsuario().toUpper();
    const QString recortada = identidad.trimmed();
    // Example: computer "PC1" and user "OPER" give "PC1|OPER". The text is cut only when its
    // trimmed form exceeds 50 characters, and then the first 50 characters of the trimmed text are
    // kept.
    return recortada.size() > 50 ? recortada.left(50) : identidad;
}

QString SeccionConexionEquipo()
{
    const maker::Sistema sistema;
    // Example: "PC1" and "OPER" give the section "PC1|OPERBaseDeDatos".
    return sistema.NombreEquipo().toUpper() + u'|' + sistema.NombreUsuario().toUpper() + kSeccionBase;
}

QString LineaComandoDesdeArchivoIni()
{
    const maker::Funciones f;
    const QString seccion = SeccionConexionEquipo();
    const QString servidor = leer(seccion, QStringLiteral("Servidor"), QString());
    const QString base = leer(seccion, QStringLiteral("DbName"), QString());
    // The default is encoded before the read, so the same decoding gives back the plain initial
    // user when the section has no key.
    const QString usuario = f.DecodificarTexto(leer(seccion, QStringLiteral("Usuario"), f.CodificarTexto(UsuarioInicialIni())));
    const QString clave = f.DecodificarTexto(leer(seccion, QStringLiteral("UserPassWord"), f.CodificarTexto(ClaveInicialIni())));
    const QString barra = QStringLiteral("|");
    return LineaComandoArchivoIni(f.QuitarCaracteres(servidor, barra), f.QuitarCaracteres(base, barra),
                                  f.QuitarCaracteres(usuario, barra), f.QuitarCaracteres(clave, barra));
}

QString UsuarioInicialIni()
{
    return leer(kSeccionBase, QStringLiteral("UsuarioInicial"), QStringLiteral("Korvane"));
}

QString ClaveInicialIni()
{
    return leerSellado(QStringLiteral("ClaveInicial"), QStringLiteral("quenbar"));
}

QString UsuarioSupervisor()
{
    return leer(kSeccionBase, QStringLiteral("UsuarioSupervisor"), QStringLiteral("SUPERVISOR KORVANE MC"));
}

QString BaseEstadisticas()
{
    return leer(kSeccionBase, QStringLiteral("BaseEstadisticas"), kBaseEstadisticas);
}

QString LoginEstadisticas()
{
    // The default follows BaseEstadisticas, so renaming the database in the file also changes its
    // default login and password.
    return leer(kSeccionBase, QStringLiteral("LoginEstadisticas"), BaseEstadisticas());
}

QString ClaveEstadisticas()
{
    return leerSellado(QStringLiteral("ClaveEstadisticas"), BaseEstadisticas());
}
