/*
 * Splits '|'-separated texts into trimmed entries and, pairing a lot list with a number list by
 * position, keeps the lots whose number reads as a positive amount.
 */
#include "printing/ListasLotes.h"

#include "platform/maker/Funciones.h"

void Cuenta_Series_Y_Lotes(const QString &texto, QStringList &lista)
{
    // "|A||B|" gives A, an empty entry, B and the closing empty entry; blank text gives only that
    // closing entry.
    lista = {QString()};
    QString s = texto.trimmed();
    if (s.startsWith(u'|'))
        s.remove(0, 1);
    qsizetype p = s.indexOf(u'|');
    if (p < 0) {
        if (!s.isEmpty()) {
            lista.last() = s.trimmed();
            lista << QString();
        }
        return;
    }
    for (;;) {
        lista.last() = s.left(p).trimmed();
        lista << QString();
        s = s.mid(p + 1);
        if (s.trimmed().isEmpty())
            return;
        p = s.indexOf(u'|');
        if (p < 0)
            p = s.size();
    }
}

QString Cuenta_Series_Lotes(QString &lotes, const QString &numeros)
{
    const maker::Funciones funciones;
    // The caller's lotes text loses these characters too.
    lotes.remove(QChar(0xFF));
    QStringList n;
    QStringList l;
    Cuenta_Series_Y_Lotes(numeros, n);
    Cuenta_Series_Y_Lotes(lotes, l);
    // Without numbers, each lot pairs with an empty text.
    if (numeros.isEmpty() && !lotes.isEmpty())
        n = QStringList(l.size(), QString());
    QString resultado;
    // The closing empty element is no lot: a longer number list must not print it as a blank.
    for (qsizetype d = 0; d + 1 < l.size(); ++d)
        if (d < n.size() && funciones.TextoAImporte(n.at(d)).diezMilesimas() > 0)
            resultado += l.at(d) + u' ';
    return resultado;
}
