#include "core/db/TextoSQL.h"

#include "platform/vb/Decimal.h"

#include <QStringList>

#include <cmath>

namespace textosql {

bool contiene(const QString &texto, const QString &buscado)
{
    return texto.contains(buscado, Qt::CaseInsensitive);
}

int posicion(const QString &texto, const QString &buscado, int desde)
{
    return int(texto.indexOf(buscado, desde, Qt::CaseInsensitive));
}

QString reemplazar(const QString &texto, const QString &buscado, const QString &nuevo)
{
    if (buscado.isEmpty())
        return texto;
    QString salida;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype i = texto.indexOf(buscado, pos, Qt::CaseInsensitive);
        if (i < 0)
            break;
        salida += QStringView(texto).mid(pos, i - pos);
        salida += nuevo;
        pos = i + buscado.size();
    }
    salida += QStringView(texto).mid(pos);
    return salida;
}

QString sinLiterales(const QString &sentencia)
{
    QString mascara = sentencia;
    bool dentro = false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == u'\'') {
            if (dentro && i + 1 < mascara.size() && mascara[i + 1] == u'\'') {
                mascara[i] = u'\x01';
                mascara[++i] = u'\x01';
                continue;
            }
            dentro = !dentro;
        } else if (dentro) {
            mascara[i] = u'\x01';
        }
    }
    return mascara;
}

double val(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    QString numero;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+'))
        numero += texto[i++];
    bool punto = false;
    bool digitos = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isDigit()) {
            numero += c;
            digitos = true;
        } else if (c == u'.' && !punto) {
            numero += c;
            punto = true;
        } else {
            break;
        }
    }
    return digitos ? numero.toDouble() : 0.0;
}

QString numeroSQL(double numero)
{
    if (std::isfinite(numero) && std::fabs(numero) < 1e15 && numero == std::floor(numero))
        return QString::number(qint64(numero));
    return vb::Decimal::fromDouble(numero).toString();
}

int palabras(const QString &texto)
{
    return int(texto.split(u' ', Qt::SkipEmptyParts).size());
}

} // namespace textosql
