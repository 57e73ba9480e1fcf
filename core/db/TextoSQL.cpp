#include "core/db/TextoSQL.h"

#include "platform/vb/Decimal.h"
#include "platform/vb/Texto.h"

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
    return vb::Replace(texto, buscado, nuevo, 1, -1, vb::vbTextCompare);
}

QString sinLiterales(const QString &sentencia)
{
    // Every statement passes here several times on its way to the engine: without literals the
    // text is its own mask, and otherwise one pass over a detached copy builds it.
    const qsizetype primera = sentencia.indexOf(u'\'');
    if (primera < 0)
        return sentencia;
    QString mascara = sentencia;
    QChar *c = mascara.data();
    const qsizetype n = mascara.size();
    bool dentro = false;
    for (qsizetype i = primera; i < n; ++i) {
        if (c[i] == u'\'') {
            if (dentro && i + 1 < n && c[i + 1] == u'\'') {
                c[i] = u'\x01';
                c[++i] = u'\x01';
                continue;
            }
            dentro = !dentro;
        } else if (dentro) {
            c[i] = u'\x01';
        }
    }
    return mascara;
}

bool contieneFueraDeLiterales(const QString &sentencia, const QString &buscado)
{
    return contiene(sinLiterales(sentencia), buscado);
}

QString reemplazarFueraDeLiterales(const QString &sentencia, const QString &buscado, const QString &nuevo)
{
    if (buscado.isEmpty())
        return sentencia;
    const QString mascara = sinLiterales(sentencia);
    QString resultado;
    qsizetype desde = 0;
    for (qsizetype p = mascara.indexOf(buscado, 0, Qt::CaseInsensitive); p >= 0;
         p = mascara.indexOf(buscado, desde, Qt::CaseInsensitive)) {
        resultado += QStringView(sentencia).mid(desde, p - desde);
        resultado += nuevo;
        desde = p + buscado.size();
    }
    if (desde == 0)
        return sentencia;
    resultado += QStringView(sentencia).mid(desde);
    return resultado;
}

QString numeroSQL(double numero)
{
    if (std::isfinite(numero) && std::fabs(numero) < 1e15 && numero == std::floor(numero))
        return QString::number(qint64(numero));
    return vb::Decimal::fromDouble(numero).toString();
}

int codigoTipo(const QVariant &codigo, bool *ok)
{
    if (codigo.typeId() == QMetaType::QString)
        return codigo.toString().trimmed().toInt(ok);
    return codigo.toInt(ok);
}

int palabras(const QString &texto)
{
    return int(texto.split(u' ', Qt::SkipEmptyParts).size());
}

} // namespace textosql
