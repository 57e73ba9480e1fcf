/*
 * Works out who and where the button bars run, and which colour style the settings file gives
 * them. The user comes from USERNAME, and the database from the module's "@dbname" parameter or
 * from environment variables; each falls back to "DEFAULT". ObtenerEstiloBarra builds candidate
 * section names from the user, computer and database, and takes the first whose "Styles" number
 * reads 0..99. If none does, it falls back through further readings down to the text "4", and
 * MapearEstilo then turns the number into a bar style 1..5. A "Styles" number too big for 16 bits
 * ends the section search and goes straight to the library reading.
 */
#include "buttonbar/ModUtilNetBar.h"

#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Profile.h"
#include "platform/maker/Sistema.h"
#include "platform/vb/Conversion.h"

#include <QCoreApplication>

namespace {

QString entornoRecortado(const char *nombre)
{
    // An unset variable gives an empty text, which every caller here treats as absent.
    return qEnvironmentVariable(nombre).trimmed();
}

// The number at the start of a text (0 when there is none), rounded half to even as a
// 16-bit whole number; *desborde when it does not fit.
int NumeroInicial(const QString &texto, bool *desborde)
{
    bool ok = false;
    // Val takes the leading number and CInt rounds it into 16 bits; "40000" does not fit, so ok
    // comes back false.
    const int n = vb::CInt(QVariant(vb::Val(texto)), &ok);
    if (!ok && desborde)
        *desborde = true;
    // When the number does not fit, the result is 0 and only the flag tells it apart from a real
    // 0.
    return ok ? n : 0;
}

} // namespace

QString AgregarBarraFinal(const QString &carpeta)
{
    const QString t = carpeta.trimmed();
    // A blank folder stays empty instead of becoming a bare "/", and a folder such as "C:\datos\"
    // gets no second separator.
    if (t.isEmpty() || t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/')))
        return t;
    return t + QLatin1Char('/');
}

QString ObtenerUsuarioContexto()
{
    const QString u = entornoRecortado("USERNAME");
    return u.isEmpty() ? QStringLiteral("DEFAULT") : u;
}

QString ObtenerBaseContexto()
{
    // The command-line parameter wins over every environment variable; the loop then takes the
    // first non-blank of the three, in the listed order.
    const QString linea = LeerParametroLinea(QStringLiteral("@dbname"));
    if (!linea.isEmpty())
        return linea;
    for (const char *variable : {"KQM_DBNAME", "GDBNAME", "DBNAME"}) {
        const QString v = entornoRecortado(variable);
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("DEFAULT");
}

QString LineaComandosProceso()
{
    const QStringList argumentos = QCoreApplication::arguments();
    // The arguments are joined with single blanks, so an argument that itself holds blanks reads
    // like two arguments.
    return argumentos.mid(1).join(QLatin1Char(' '));
}

QString LeerParametroLinea(const QString &nombre)
{
    return LeerParametroLinea(nombre, LineaComandosProceso());
}

QString LeerParametroLinea(const QString &nombre, const QString &lineaComandos)
{
    const QString linea = lineaComandos.trimmed();
    const QString buscado = nombre.trimmed();
    if (linea.isEmpty() || buscado.isEmpty())
        return QString();
    // Only the first case-insensitive match is tried. Example: "@DBNAME = ventas ; x" gives
    // "ventas". If that first match is not followed by "=", the result is empty even when a later
    // match has one.
    const int p = linea.indexOf(buscado, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    QString resto = linea.mid(p + buscado.size()).trimmed();
    if (!resto.startsWith(QLatin1Char('=')))
        return QString();
    resto = resto.mid(1);
    const int pc = resto.indexOf(QLatin1Char(';'));
    if (pc >= 0)
        resto = resto.left(pc);
    resto = resto.trimmed();
    if (resto.size() >= 2 && resto.startsWith(QLatin1Char('"')) && resto.endsWith(QLatin1Char('"')))
        resto = resto.mid(1, resto.size() - 2);
    return resto.trimmed();
}

QString ResolverRutaIni(const QString &archivo)
{
    const QString t = archivo.trimmed();
    // A blank file name gives an empty path, which LeerIni and BuscarPrimeraSeccionEstilos treat
    // as no file.
    return t.isEmpty() ? QString() : maker::ArchivoIni::Ruta(t);
}

QString LeerIni(const QString &archivo, const QString &seccion, const QString &clave, const QString &porDefecto)
{
    const QString ruta = ResolverRutaIni(archivo);
    if (ruta.isEmpty())
        return porDefecto;
    const QString valor = maker::getProfileString(ruta, seccion, clave, porDefecto, 1024);
    // A key that is stored but empty counts as missing, so the default is returned in that case
    // too.
    return valor.isEmpty() ? porDefecto : valor;
}

int LeerNumeroEstilo(const QString &archivo, const QString &seccion, bool *desborde)
{
    if (seccion.trimmed().isEmpty())
        return -1;
    const QString valor = LeerIni(archivo, seccion, QStringLiteral("Styles"), QString()).trimmed();
    if (valor.isEmpty())
        return -1;
    bool fuera = false;
    const int n = NumeroInicial(valor, &fuera);
    if (fuera) {
        if (desborde)
            *desborde = true;
        return -1;
    }
    // Negative numbers and numbers above 99 count as no style, so the caller moves on to its next
    // candidate.
    return n >= 0 && n <= 99 ? n : -1;
}

QString BuscarPrimeraSeccionEstilos(const QString &archivo)
{
    const QString ruta = ResolverRutaIni(archivo);
    if (ruta.isEmpty())
        return QString();
    // Decoded as the profile reader decodes it, so files with a UTF-8 or UTF-16 mark scan too.
    for (const QString &cruda : maker::profileLines(ruta)) {
        const QString linea = cruda.trimmed();
        if (linea.size() < 3)
            continue;
        // Only a line that both starts with "[" and ends with "]" is a header. The first name
        // ending in "STYLES" in any case is returned without its number being checked. The size
        // test skips "[]".
        if (linea.startsWith(QLatin1Char('[')) && linea.endsWith(QLatin1Char(']'))) {
            const QString nombre = linea.mid(1, linea.size() - 2);
            if (nombre.right(6).toUpper() == QLatin1String("STYLES"))
                return nombre;
        }
    }
    return QString();
}

QString BuscarSeccionEstilos(const QString &archivo, const QString &usuario, const QString &base, bool *desborde)
{
    const QString U = usuario.trimmed().toUpper();
    const QString D = base.trimmed().toUpper();
    const QString C = entornoRecortado("COMPUTERNAME").toUpper();
    // With U "OPER", D "VENTAS" and C "PC1", the order is OPERStyles, PC1|OPERStyles,
    // OPER_VENTASStyles, PC1|OPER_VENTASStyles, VENTAS_VENTASStyles. A blank user leaves only the
    // last one.
    QStringList candidatos;
    if (!U.isEmpty())
        candidatos << U + QStringLiteral("Styles");
    if (!U.isEmpty() && !C.isEmpty())
        candidatos << C + QLatin1Char('|') + U + QStringLiteral("Styles");
    if (!U.isEmpty() && !D.isEmpty())
        candidatos << U + QLatin1Char('_') + D + QStringLiteral("Styles");
    if (!U.isEmpty() && !D.isEmpty() && !C.isEmpty())
        candidatos << C + QLatin1Char('|') + U + QLatin1Char('_') + D + QStringLiteral("Styles");
    // The database on both sides of "_": a section shared by every user of that database.
    if (!D.isEmpty())
        candidatos << D + QLatin1Char('_') + D + QStringLiteral("Styles");
    // The first candidate with a usable number wins. An overflow stops the search at once, before
    // any later candidate is tried.
    for (const QString &c : candidatos) {
        bool fuera = false;
        const int n = LeerNumeroEstilo(archivo, c, &fuera);
        if (fuera) {
            if (desborde)
                *desborde = true;
            return QString();
        }
        if (n >= 0)
            return c;
    }
    // With no usable candidate, the first Styles section of the file is used, whoever it belongs
    // to.
    return BuscarPrimeraSeccionEstilos(archivo);
}

int ObtenerEstiloBarra(const QString &usuario, const QString &base)
{
    const QString &archivo = ArchivoConfiguracionBarras;
    // Blank arguments are replaced by the context's own user and database. Both are upper-cased to
    // match the candidate names.
    QString U = usuario.trimmed().toUpper();
    if (U.isEmpty())
        U = ObtenerUsuarioContexto().toUpper();
    QString D = base.trimmed().toUpper();
    if (D.isEmpty())
        D = ObtenerBaseContexto().toUpper();

    QString valor;
    bool desborde = false;
    const QString seccion = BuscarSeccionEstilos(archivo, U, D, &desborde);
    // After an overflow the file reading is skipped, and the library reading below supplies the
    // value.
    if (!desborde && !seccion.isEmpty())
        valor = LeerIni(archivo, seccion, QStringLiteral("Styles"), QString()).trimmed();
    if (valor.isEmpty()) {
        // Second chance through the library's objects, as the suite's other windows read it.
        const QString W = maker::Sistema().NombreUsuario().toUpper();
        // The UtilNetBar_ section and the "4" below are reached only when this call returns an
        // empty text despite its "0" default.
        valor = maker::ArchivoIni().LeerValor(archivo, W + QStringLiteral("Styles"), QStringLiteral("Styles"),
                                              QStringLiteral("0"));
    }
    if (valor.isEmpty())
        valor = LeerIni(archivo, QStringLiteral("UtilNetBar_") + D, QStringLiteral("Estilo"), QString()).trimmed();
    if (valor.isEmpty())
        valor = QStringLiteral("4");
    bool fuera = false;
    const int n = NumeroInicial(valor, &fuera);
    // An overflowing number becomes -1 and so style 2. "3" gives style 4.
    return MapearEstilo(fuera ? -1 : n);
}

int MapearEstilo(int numero)
{
    // The number 1, negative numbers and anything above 4 all map to 2, so 2 is the style for
    // every unlisted number.
    switch (numero) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 2;
    }
}
