/*
 * Turns the raw text of an FTP folder listing into FtpEntrada records, in either of two forms.
 * LeerListadoMlsd reads machine-readable lines of "fact=value;" pairs followed by a name.
 * LeerListadoList recognises Unix "ls -l" lines and DOS "dir" lines by regular expression and
 * skips any line that matches neither. Both readers split the text with lineas and leave out the
 * "." and ".." entries. Times are taken as UTC, and an entry keeps an invalid time when its date
 * cannot be built.
 */
#include "platform/net/FtpTransporte.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace net {

namespace {

// Splits on LF and strips one trailing CR, so CRLF and bare-LF listings read alike; empty lines
// are dropped, including the one after a final newline.
QList<QByteArray> lineas(const QByteArray &texto)
{
    QList<QByteArray> r;
    for (QByteArray l : texto.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            r.append(l);
    }
    return r;
}

bool nombreDeCarpetaPropia(const QString &n) { return n == QLatin1String(".") || n == QLatin1String(".."); }

// Returns 1 to 12 for a three-letter English month in any letter case, and 0 for anything else
// because indexOf gives -1; a month of 0 makes the QDate invalid, so the entry ends up with no
// time.
int mesIngles(const QString &m)
{
    static const QStringList meses{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                   QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                   QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                   QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return int(meses.indexOf(m.toLower())) + 1;
}

} // namespace

QList<FtpEntrada> LeerListadoMlsd(const QByteArray &texto)
{
    QList<FtpEntrada> r;
    for (const QByteArray &l : lineas(texto)) {
        const QString linea = QString::fromUtf8(l);
        // The first blank separates the facts from the name, so a name that contains blanks is
        // kept whole; a line with no blank is not an entry.
        const qsizetype blanco = linea.indexOf(u' ');
        if (blanco < 0)
            continue;
        FtpEntrada e;
        e.nombre = linea.mid(blanco + 1);
        QString tipo;
        // Keys are compared without regard to case, and a fact without '=' is ignored; facts other
        // than type, size and modify have no effect.
        for (const QString &hecho : linea.left(blanco).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype igual = hecho.indexOf(u'=');
            if (igual < 0)
                continue;
            const QString clave = hecho.left(igual).toLower();
            const QString valor = hecho.mid(igual + 1);
            if (clave == QLatin1String("type"))
                tipo = valor.toLower();
            else if (clave == QLatin1String("size"))
                e.tamano = valor.toLongLong();
            else if (clave == QLatin1String("modify")) {
                // Only the first 14 characters are parsed, so a fractional-seconds suffix such as
                // ".123" is dropped; setTimeSpec relabels the parsed time as UTC without shifting
                // it.
                QDateTime t = QDateTime::fromString(valor.left(14), QStringLiteral("yyyyMMddHHmmss"));
                t.setTimeSpec(Qt::UTC);
                e.modificado = t;
            }
        }
        // "cdir" and "pdir" name the listed folder and its parent, and are skipped like "." and
        // "..".
        if (tipo == QLatin1String("cdir") || tipo == QLatin1String("pdir") || nombreDeCarpetaPropia(e.nombre))
            continue;
        // Only type "dir" makes a folder; "file" and any unknown type become files.
        e.carpeta = tipo == QLatin1String("dir");
        r.append(e);
    }
    return r;
}

QList<FtpEntrada> LeerListadoList(const QByteArray &texto, const QDate &hoy)
{
    // Captures are 1 the type letter, 2 the size, 3 the month, 4 the day, 5 a time or a year, and
    // 6 the name. The optional extra word before the size accepts lines with or without a group
    // column. A single blank before the name keeps any leading spaces that belong to the name.
    static const QRegularExpression unix(QStringLiteral(
        "^([-dlbcps])\\S{9}\\S*\\s+\\d+\\s+\\S+(?:\\s+\\S+)?\\s+(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+"
        "(\\d{1,2}:\\d{2}|\\d{4})\\s(.*)$"));
    // Captures are month, day, a year of two or four digits, hour, minute, an optional AM/PM, then
    // "<DIR>" or a size, and the name.
    static const QRegularExpression dos(QStringLiteral(
        "^(\\d{2})-(\\d{2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.*)$"));
    QList<FtpEntrada> r;
    for (const QByteArray &l : lineas(texto)) {
        const QString linea = QString::fromUtf8(l);
        FtpEntrada e;
        if (const auto m = unix.match(linea); m.hasMatch()) {
            // Only 'd' marks a folder; a link ('l') is listed as a file even when it points to a
            // folder.
            e.carpeta = m.captured(1) == QLatin1String("d");
            e.tamano = m.captured(2).toLongLong();
            e.nombre = m.captured(6);
            if (m.captured(1) == QLatin1String("l")) {
                // A link's name arrives as "name -> target" and is cut at the first " -> ".
                const qsizetype flecha = e.nombre.indexOf(QLatin1String(" -> "));
                if (flecha >= 0)
                    e.nombre.truncate(flecha);
            }
            const int mes = mesIngles(m.captured(3));
            const int dia = m.captured(4).toInt();
            const QString horaOAnio = m.captured(5);
            QDate fecha;
            QTime hora(0, 0);
            if (horaOAnio.contains(u':')) {
                // Recent entries carry no year: the last date not after today.
                fecha = QDate(hoy.year(), mes, dia);
                // Example: with hoy on 10 March, "Dec 20 12:00" first gives 20 December of this
                // year, which is more than a day ahead, so it moves back one year. A date at most
                // one day ahead stays in this year.
                if (fecha.isValid() && fecha > hoy.addDays(1))
                    fecha = fecha.addYears(-1);
                // A one-digit hour such as "9:05" is padded to "09:05" so the "HH:mm" format
                // accepts it.
                hora = QTime::fromString(horaOAnio.rightJustified(5, u'0'), QStringLiteral("HH:mm"));
            } else {
                // Older entries show a year in place of a time, and their time stays at midnight.
                fecha = QDate(horaOAnio.toInt(), mes, dia);
            }
            if (fecha.isValid())
                e.modificado = QDateTime(fecha, hora, Qt::UTC);
        } else if (const auto d = dos.match(linea); d.hasMatch()) {
            int anio = d.captured(3).toInt();
            // A two-digit year of 00 to 69 goes to the 2000s and 70 to 99 to the 1900s; for
            // example "05" becomes 2005 and "99" becomes 1999.
            if (anio < 100)
                anio += anio < 70 ? 2000 : 1900;
            int h = d.captured(4).toInt();
            const QString ampm = d.captured(6).toUpper();
            // Converts the 12-hour clock: "03:15PM" becomes 15:15 and "12:30AM" becomes 00:30.
            // Without a suffix the hour is taken as a 24-hour value.
            if (ampm == QLatin1String("PM") && h < 12)
                h += 12;
            else if (ampm == QLatin1String("AM") && h == 12)
                h = 0;
            const QDate fecha(anio, d.captured(1).toInt(), d.captured(2).toInt());
            if (fecha.isValid())
                e.modificado = QDateTime(fecha, QTime(h, d.captured(5).toInt()), Qt::UTC);
            e.carpeta = d.captured(7) == QLatin1String("<DIR>");
            // A "<DIR>" line carries no size, so folders get 0.
            e.tamano = e.carpeta ? 0 : d.captured(7).toLongLong();
            e.nombre = d.captured(8);
        } else {
            continue;
        }
        if (!nombreDeCarpetaPropia(e.nombre))
            r.append(e);
    }
    return r;
}

} // namespace net
