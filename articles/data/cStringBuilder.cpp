/*
 * Implements the chunked text buffer. The whole length of m_buffer is the reserve (m_capacidad
 * bytes), and only its first m_usado bytes are text; the characters after them are filler. Every
 * growth goes through crecerHasta, which rounds up to whole chunks of m_bloque bytes and raises
 * overflow past the qint32 range. Insert and Remove move bytes in place with memmove. Bad
 * arguments raise FalloEjecucion with 5, 6 or 9.
 */
#include "articles/data/cStringBuilder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace articles {

namespace {

constexpr qint64 kMaximo = std::numeric_limits<qint32>::max();

[[noreturn]] void fallo(qint32 numero)
{
    switch (numero) {
    case 5:
        throw FalloEjecucion(5, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    case 6:
        throw FalloEjecucion(6, QStringLiteral("Desbordamiento"));
    default:
        throw FalloEjecucion(9, QStringLiteral("El subíndice está fuera del intervalo"));
    }
}

} // namespace

void cStringBuilder::setChunkSize(qint32 iChunkSize)
{
    // Computed in 64 bits so doubling cannot wrap. 1073741824 characters give 2147483648 bytes,
    // past kMaximo, and fail with 6. A negative size such as -5 gives -10 and fails with 5.
    const qint64 bytes = qint64(iChunkSize) * 2;
    if (bytes > kMaximo || bytes < -kMaximo - 1)
        fallo(6);
    if (bytes <= 0)
        fallo(5);
    m_bloque = qint32(bytes);
}

QString cStringBuilder::toString() const
{
    if (m_usado == 0)
        return QString();
    return QString(m_buffer.constData(), m_usado / 2);
}

void cStringBuilder::crecerHasta(qint64 bytesNecesarios)
{
    if (bytesNecesarios > kMaximo)
        fallo(6);
    if (bytesNecesarios <= m_capacidad)
        return;
    qint64 nueva = m_capacidad;
    // Whole chunks: the number of chunks is computed at once rather than looped.
    nueva += (bytesNecesarios - nueva + m_bloque - 1) / m_bloque * m_bloque;
    if (nueva > kMaximo)
        fallo(6);
    // The new room is filled with blanks, one character per two bytes.
    m_buffer.append(QString((nueva - m_capacidad) / 2, u' '));
    m_capacidad = qint32(nueva);
}

void cStringBuilder::setTheString(QStringView sThis)
{
    const qint64 n = qint64(sThis.size()) * 2;
    // An empty text clears and frees the reserve. Otherwise the reserve only grows here, never
    // shrinks.
    if (n == 0) {
        Clear();
        return;
    }
    crecerHasta(n);
    std::memcpy(m_buffer.data(), sThis.data(), size_t(n));
    m_usado = qint32(n);
}

void cStringBuilder::Clear()
{
    m_buffer.clear();
    m_usado = 0;
    m_capacidad = 0;
}

void cStringBuilder::Append(QStringView sThis)
{
    const qint64 n = qint64(sThis.size()) * 2;
    if (n == 0)
        return;
    crecerHasta(m_usado + n);
    std::memcpy(reinterpret_cast<char *>(m_buffer.data()) + m_usado, sThis.data(), size_t(n));
    m_usado += qint32(n);
}

void cStringBuilder::AppendNL(QStringView sThis)
{
    Append(sThis);
    Append(u"\r\n");
}

void cStringBuilder::Insert(qint32 iIndex, QStringView sThis)
{
    // iIndex may equal Length, which inserts at the end.
    if (iIndex < 0 || qint64(iIndex) * 2 > m_usado)
        fallo(9);
    const qint64 n = qint64(sThis.size()) * 2;
    if (n == 0)
        return;
    // The text may be a view on this buffer: keep a copy before the buffer moves.
    const QString copia = sThis.toString();
    crecerHasta(m_usado + n);
    char *base = reinterpret_cast<char *>(m_buffer.data());
    const qint64 desde = qint64(iIndex) * 2;
    // The tail moves right by n bytes first, opening the gap the copy then fills.
    std::memmove(base + desde + n, base + desde, size_t(m_usado - desde));
    std::memcpy(base + desde, copia.constData(), size_t(n));
    m_usado += qint32(n);
}

void cStringBuilder::Remove(qint32 iIndex, qint32 lLen)
{
    // iIndex + lLen may reach Length exactly. The reserve is left as it is.
    if (iIndex < 0 || lLen < 0 || qint64(iIndex) * 2 > m_usado || (qint64(iIndex) + lLen) * 2 > m_usado)
        fallo(9);
    char *base = reinterpret_cast<char *>(m_buffer.data());
    const qint64 desde = (qint64(iIndex) + lLen) * 2;
    std::memmove(base + qint64(iIndex) * 2, base + desde, size_t(m_usado - desde));
    m_usado -= lLen * 2;
}

qint32 cStringBuilder::Find(QStringView sToFind, qint32 lStartIndex, qint32 compare) const
{
    const QStringView usado(m_buffer.constData(), m_usado / 2);
    // The start is 1-based; 0 and negatives search from the first character.
    const qsizetype desde = lStartIndex < 1 ? 0 : lStartIndex - 1;
    if (desde > usado.size())
        return 0;
    const qsizetype i =
        usado.indexOf(sToFind, desde, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Converts the 0-based result to 1-based; "not found" (-1) becomes 0.
    return i < 0 ? 0 : qint32(i + 1);
}

void cStringBuilder::HeapMinimize()
{
    // Drops whole chunks until no more than one chunk is free. Example: capacity 49152, used
    // 10000, chunk 16384: the free space goes 39152, then 22768, then 6384, leaving capacity
    // 16384.
    if (m_capacidad - m_usado <= m_bloque)
        return;
    while (m_capacidad - m_usado > m_bloque)
        m_capacidad -= m_bloque;
    m_buffer.truncate(m_capacidad / 2);
}

} // namespace articles
