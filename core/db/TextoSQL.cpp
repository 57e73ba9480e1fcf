#include "core/db/TextoSQL.h"

#include "platform/vb/Decimal.h"
#include "platform/vb/Texto.h"

#include <QStringList>

#include <cmath>

namespace textosql {

namespace {

// indexOf without regard to case. Every statement passes through several of these searches and
// the needles are keywords: an ASCII needle is looked for here in one pass, which finds what the
// general search finds.
qsizetype buscar(QStringView texto, QStringView buscado, qsizetype desde)
{
    const qsizetype m = buscado.size();
    bool ascii = m > 0 && desde >= 0;
    for (qsizetype k = 0; ascii && k < m; ++k)
        ascii = buscado[k].unicode() < 0x80;
    if (!ascii)
        return texto.indexOf(buscado, desde, Qt::CaseInsensitive);
    const char16_t primero = plegado(buscado[0].unicode());
    for (qsizetype i = desde, ultimo = texto.size() - m; i <= ultimo; ++i) {
        if (plegado(texto[i].unicode()) != primero)
            continue;
        qsizetype k = 1;
        while (k < m && plegado(texto[i + k].unicode()) == plegado(buscado[k].unicode()))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

} // namespace

bool contiene(const QString &texto, const QString &buscado)
{
    return buscar(texto, buscado, 0) >= 0;
}

int posicion(const QString &texto, const QString &buscado, int desde)
{
    return int(buscar(texto, buscado, desde));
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
    // A text that is nowhere in the statement is not outside its literals either.
    return contiene(sentencia, buscado) && contiene(sinLiterales(sentencia), buscado);
}

QString reemplazarFueraDeLiterales(const QString &sentencia, const QString &buscado, const QString &nuevo)
{
    // The mask only blanks characters out: a text that is nowhere in the statement is nowhere
    // in its mask either, and the common case builds no mask at all.
    if (buscado.isEmpty() || !contiene(sentencia, buscado))
        return sentencia;
    const QString mascara = sinLiterales(sentencia);
    QString resultado;
    qsizetype desde = 0;
    for (qsizetype p = buscar(mascara, buscado, 0); p >= 0; p = buscar(mascara, buscado, desde)) {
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
