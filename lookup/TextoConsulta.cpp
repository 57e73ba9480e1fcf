/*
 * Implements the lookups' text helpers: escaping typed text for LIKE patterns, splitting a
 * statement before its "order by", and reading and formatting numbers through vb::Val with the
 * regional decimal mark.
 */
#include "lookup/TextoConsulta.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Regional.h"

#include <cmath>

QString textoLikeSeguro(const QString &texto, bool *escapado)
{
    QString r;
    r.reserve(texto.size() + 8);
    bool esc = false;
    for (const QChar c : texto) {
        // An apostrophe is doubled rather than escaped, so it never sets esc; for example "a'b%"
        // becomes "a''b\%" with *escapado true.
        if (c == QLatin1Char('\'')) {
            r += QStringLiteral("''");
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[')
                   || c == QLatin1Char('\\')) {
            r += QLatin1Char('\\');
            r += c;
            esc = true;
        } else {
            r += c;
        }
    }
    if (escapado)
        *escapado = esc;
    return r;
}

QString clausulaEscape(bool escapado)
{
    return escapado ? QStringLiteral(" ESCAPE '\\'") : QString();
}

bool partirEnOrden(const QString &sql, QString *cabeza, QString *cola)
{
    const int pos = int(sql.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive));
    if (pos < 0)
        return false;
    *cabeza = sql.left(pos);
    *cola = sql.mid(pos);
    return true;
}

bool esSi(const QString &valor)
{
    return valor.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
}

double numeroAlInicio(const QString &texto)
{
    return vb::Val(QString(texto).replace(vb::regional().decimal, QLatin1Char('.')));
}

int limiteFilas(const QString &topConsArt)
{
    // nearbyint rounds half to even under the default rounding mode, so "2.5" gives 2; any text
    // without a leading number reads 0 and gives 1000.
    const int n = static_cast<int>(std::nearbyint(vb::Val(topConsArt)));
    return n == 0 ? 1000 : n;
}

QString formatoCantidad(double valor, int decimales)
{
    QString t = QString::number(valor, 'f', decimales);
    return t.replace(QLatin1Char('.'), vb::regional().decimal);
}

double numeroDeCampo(const QVariant &valor)
{
    if (valor.isNull())
        return 0.0;
    // Text values go through Val, so only a leading number with "." as point counts; other types
    // convert directly.
    if (valor.typeId() == QMetaType::QString)
        return vb::Val(valor.toString());
    return valor.toDouble();
}
