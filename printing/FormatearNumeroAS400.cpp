/*
 * Turns a number text into the fixed-width digits of an implied-decimal field: the whole part
 * through a zero mask, then the decimals padded with zeros or cut.
 */
#include "printing/FormatearNumeroAS400.h"

#include "core/util/Formato.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"

QString FormatearNumeroAS400(const QString &texto, qint16 ancho, qint16 decimales)
{
    // qMax keeps at least one digit in the mask. With a comma separator, "12,5" with ancho 4 and
    // decimales 2 gives "0012" and "50", so "001250".
    const QString mascara(qMax<qint16>(ancho, 1), u'0');
    const qsizetype p = texto.indexOf(SeparadorDecimal());
    QString entero;
    QString fraccion;
    if (p >= 0) {
        const QString antes = texto.left(p);
        entero = vb::Format(vb::Val(antes), mascara);
        // "-0,50": the value of "-0" has lost its sign, the amount has not.
        if (antes.trimmed().startsWith(u'-') && !entero.startsWith(u'-'))
            entero.prepend(u'-');
        fraccion = texto.mid(p + 1).trimmed();
        fraccion = fraccion.size() < decimales ? fraccion + QString(decimales - fraccion.size(), u'0')
                                               : fraccion.left(decimales);
    } else {
        entero = vb::Format(vb::Val(texto), mascara);
        fraccion = QString(qMax<qint16>(decimales, 0), u'0');
    }
    return entero + fraccion.trimmed();
}
