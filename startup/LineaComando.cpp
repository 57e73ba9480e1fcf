/*
 * Parses the module command line key by key. leerClave finds a key's first case-insensitive
 * occurrence and reports it as absent, read or without a closing ";". LeerLineaComando applies
 * each key's own rule for the absent case. LineaComandoArchivoIni builds text in the same form
 * from the settings file's connection.
 */
#include "startup/LineaComando.h"

namespace {

enum class Lectura { Ausente, Leida, SinCierre };

Lectura leerClave(const QString &texto, const QString &clave, QString &valor)
{
    const qsizetype inicio = texto.indexOf(clave, 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return Lectura::Ausente;
    const qsizetype desde = inicio + clave.size();
    // The ";" search starts at the key itself, so the first ";" after the key ends the value.
    const qsizetype fin = texto.indexOf(QLatin1Char(';'), inicio);
    QString crudo;
    if (fin >= 0)
        crudo = texto.mid(desde, fin - desde);
    else if (clave.compare(QLatin1String("@ParametroAdicional"), Qt::CaseInsensitive) == 0)
        crudo = texto.mid(desde, 19);
    else
        return Lectura::SinCierre;
    // Only the separator goes: a password may hold "=" of its own.
    const qsizetype igual = crudo.indexOf(QLatin1Char('='));
    // e.g. "= a=b" loses only its first "=" and trims to "a=b".
    if (igual >= 0)
        crudo.remove(igual, 1);
    valor = crudo.trimmed();
    return Lectura::Leida;
}

} // namespace

void LeerLineaComando(const QString &texto, LineaComando &v)
{
    // The destination is written only on a successful read; an unclosed key is recorded in
    // sinCierre and the destination keeps its incoming value.
    const auto leer = [&](const char *clave, QString &destino) {
        const QString nombre = QString::fromLatin1(clave);
        QString valor;
        const Lectura l = leerClave(texto, nombre, valor);
        if (l == Lectura::Leida)
            destino = valor;
        else if (l == Lectura::SinCierre)
            v.sinCierre << nombre;
        return l;
    };

    if (leer("@ParametroAdicional", v.parametroAdicional) == Lectura::Ausente)
        v.parametroAdicional.clear();
    if (leer("@Menu", v.parametroMenu) == Lectura::Ausente)
        v.parametroMenu.clear();
    if (leer("@Server", v.servidor) == Lectura::Ausente)
        v.servidor.clear();
    if (leer("@DbName", v.baseDatos) == Lectura::Ausente)
        v.baseDatos.clear();
    if (leer("@Usuario", v.usuario) == Lectura::Ausente)
        v.usuario.clear();

    // An absent or blank @UsuarioLogeado falls back to the trimmed @Usuario; an unclosed one keeps
    // the incoming user.
    switch (leer("@UsuarioLogeado", v.usuarioActual)) {
    case Lectura::Ausente:
        v.usuarioActual = v.usuario.trimmed();
        break;
    case Lectura::Leida:
        if (v.usuarioActual.trimmed().isEmpty())
            v.usuarioActual = v.usuario.trimmed();
        break;
    case Lectura::SinCierre:
        break;
    }

    // The else branch also runs for an unclosed @Password, comparing whatever v.password then
    // holds with the database name.
    if (leer("@Password", v.password) == Lectura::Ausente) {
        v.password.clear();
    } else {
        // The launcher's hand-off: the database name as password stands for the user's own.
        v.claveActual = v.password.compare(v.baseDatos, Qt::CaseInsensitive) == 0 ? QStringLiteral("* *") : v.password;
    }

    // An absent @Caja gives "1"; an unclosed one keeps the incoming value.
    if (leer("@Caja", v.cajaActual) == Lectura::Ausente)
        v.cajaActual = QStringLiteral("1");
}

QString LineaComandoArchivoIni(const QString &servidor, const QString &baseDatos, const QString &usuario,
                               const QString &clave)
{
    // The key spellings differ in case from the parser's, which matches without regard to case.
    // "@ParametroAdicional=;" reads as empty and "@Caja=1" as "1".
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + baseDatos
        + QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + clave
        + QStringLiteral("; @ParametroAdicional=; @Caja=1;briv@");
}

QString LineaComandoPrograma(const QStringList &argumentos)
{
    // Joined with single spaces, e.g. "@server=s1;" and "@dbname=db1;" give "@server=s1;
    // @dbname=db1;".
    return argumentos.join(QLatin1Char(' '));
}
