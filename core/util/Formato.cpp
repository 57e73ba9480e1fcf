/*
 * Supplies the fixed date and time patterns, text-to-boolean conversion with a default, and the
 * regional decimal mark.
 */
#include "core/util/Formato.h"

#include "platform/vb/Regional.h"

#include <QStringList>

QString FormatoFechaHora()
{
    return QStringLiteral("dd/mm/yy hh:mm");
}

QString FormatoFecha()
{
    return QStringLiteral("dd/mm/yy");
}

QString FormatoHora()
{
    return QStringLiteral("hh:mm");
}

bool TextoABooleano(QString &texto, const QVariant &porDefecto)
{
    // The caller's variable is changed too. With a true default, an empty text therefore reads as
    // "0" and gives false.
    if (texto.isEmpty())
        texto = QStringLiteral("0");
    const QString t = texto.toUpper();
    const bool defecto = !porDefecto.isNull() && porDefecto.toBool();
    // With a true default, any text outside the false list is true; for example, "X" gives true.
    // Otherwise only the words in the true list give true, so "X" gives false.
    if (defecto) {
        static const QStringList falsos{"FALSE", "FALSO", "0", "NO", "N"};
        return !falsos.contains(t);
    }
    static const QStringList verdaderos{"TRUE", "VERDADERO", "-1", "1", "SI", "S"};
    return verdaderos.contains(t);
}

bool TextoABooleano(const QString &texto, const QVariant &porDefecto)
{
    QString copia = texto;
    return TextoABooleano(copia, porDefecto);
}

QString SeparadorDecimal()
{
    // Any regional decimal mark other than a comma gives ".".
    return vb::regional().decimal == u',' ? QStringLiteral(",") : QStringLiteral(".");
}
