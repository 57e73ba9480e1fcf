/*
 * Builds the mail account a send goes from by layering three sources: the current user's row in
 * ta_usuarios, then the company settings read through Cfg, then the installation's sender account
 * in the settings file. Each field falls back on its own, except the installation account, which
 * replaces server kind, login, password and host together when neither earlier source gave a
 * login. Stored passwords pass through AbrirClaveMail, so sealed ones (prefix "v1:") are opened
 * and clear ones are kept as they are.
 */
#include "sending/CuentaMail.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Credenciales.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Profile.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Texto.h"

namespace {

const QString kSeccion = QStringLiteral("CorreoEnvio");

// Each call reads the settings file again from the application folder, matching the file name
// without regard to case; a missing key gives an empty text.
QString ajuste(const QString &clave)
{
    return maker::getProfileString(vb::findFileNoCase(vb::appPath(), QStringLiteral("tz418vk.ini")), kSeccion, clave,
                                   QString());
}

// A text of only blanks counts as unset, so it falls back just like an empty one.
bool vacio(const QString &t)
{
    return vb::Trim(t).isEmpty();
}

} // namespace

CuentaInstalacion LeerCuentaInstalacion()
{
    CuentaInstalacion c;
    c.Servidor = ajuste(QStringLiteral("Servidor")).trimmed();
    c.Usuario = ajuste(QStringLiteral("Usuario")).trimmed();
    c.UsuarioAlterno = ajuste(QStringLiteral("UsuarioAlterno")).trimmed();
    const QString sellada = ajuste(QStringLiteral("Clave")).trimmed();
    // An empty stored value stays empty and is never passed to the decryptor.
    c.Clave = sellada.isEmpty() ? QString() : maker::descifrarCredencial(sellada);
    return c;
}

bool EsRemitenteInstalacion(const QString &usuario)
{
    // Without this check an empty login would match when the installation keys are absent, because
    // both of its addresses would then be empty too.
    if (usuario.isEmpty())
        return false;
    const CuentaInstalacion c = LeerCuentaInstalacion();
    return usuario == c.Usuario || usuario == c.UsuarioAlterno;
}

QString AbrirClaveMail(const QString &guardada)
{
    // A value is sealed only when it starts with "v1:" after trimming; any other value comes back
    // exactly as given, blanks included.
    if (!vb::Trim(guardada).startsWith(QLatin1String("v1:")))
        return guardada;
    return maker::descifrarCredencial(vb::Trim(guardada));
}

CuentaMail CargarCuentaMail()
{
    CuentaMail c;
    const maker::Funciones f;
    ado::Recordset rs;
    // The user's fields are read only when the row is found; otherwise all of them stay empty and
    // fall through to the settings below.
    if (gDll.ExisteEnTabla(QStringLiteral("ta_usuarios"), UsuarioActual, QStringLiteral("nombre"), &rs, 8, QString(), true)) {
        const auto campo = [&](const char *nombre) {
            return f.ValorSinNulo(rs.Fields()[QString::fromLatin1(nombre)].Value()).toString();
        };
        c.TipoServidor = campo("eMail_Server");
        c.UsuarioMail = campo("email_usuario");
        c.PasswordMail = AbrirClaveMail(campo("email_Password"));
        c.OtroServidor = campo("email_ServerOtro");
        c.EmailDe = campo("email_de");
    }
    // The recordset is closed whenever the lookup left it open, whether or not a row was found.
    if (rs.State() == ado::adStateOpen)
        gDll.CierraRecordset(rs);

    if (vacio(c.TipoServidor))
        c.TipoServidor = vb::Trim(Cfg(QStringLiteral("email_server")));
    if (vacio(c.UsuarioMail))
        c.UsuarioMail = vb::Trim(Cfg(QStringLiteral("email_usuario")));
    if (vacio(c.PasswordMail))
        c.PasswordMail = vb::Trim(AbrirClaveMail(Cfg(QStringLiteral("email_password"))));
    if (vacio(c.OtroServidor))
        c.OtroServidor = vb::Trim(Cfg(QStringLiteral("eMail_OtroServer")));

    // The installation's account is taken whole, or not at all.
    if (vacio(c.UsuarioMail)) {
        // The server kind is forced to "Otro" so that the installation's host in OtroServidor is
        // the one used.
        const CuentaInstalacion i = LeerCuentaInstalacion();
        c.UsuarioMail = i.Usuario;
        c.TipoServidor = QStringLiteral("Otro");
        c.PasswordMail = i.Clave;
        c.OtroServidor = i.Servidor;
    }
    // The reply address falls back to the settings only: the installation account carries none.
    if (vacio(c.EmailDe))
        c.EmailDe = vb::Trim(Cfg(QStringLiteral("eMail_De")));
    return c;
}
