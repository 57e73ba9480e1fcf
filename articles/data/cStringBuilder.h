#pragma once

#include <QString>
#include <QStringView>

#include <stdexcept>

namespace articles {

// A run-time failure raised to the caller, with the runtime's number (9 subscript out of
// range, 6 overflow).
class FalloEjecucion : public std::runtime_error {
public:
    FalloEjecucion(qint32 numero, const QString &descripcion)
        : std::runtime_error(descripcion.toStdString()), Number(numero), Description(descripcion)
    {
    }
    qint32 Number;
    QString Description;
};

// A growable text buffer: the reserve grows and shrinks in whole chunks, so many small
// appends cost one move each. Sizes are kept in bytes (two per character) and reported in
// characters.
class cStringBuilder {
public:
    qint32 Length() const { return m_usado / 2; }
    qint32 Capacity() const { return m_capacidad / 2; }
    qint32 ChunkSize() const { return m_bloque / 2; }
    // A chunk of 0 characters or fewer would never grow the buffer: it is refused (failure 5).
    void setChunkSize(qint32 iChunkSize);

    QString toString() const;
    void setTheString(QStringView sThis);
    void Clear();

    void Append(QStringView sThis);
    void AppendNL(QStringView sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    void Insert(qint32 iIndex, QStringView sThis);
    void InsertByVal(qint32 iIndex, QString sThis) { Insert(iIndex, sThis); }
    void Remove(qint32 iIndex, qint32 lLen);
    // 1-based position of sToFind at or after lStartIndex (from the start when below 1); compare
    // 0 is exact, 1 ignores letter case. 0 when there is no match inside the used characters.
    qint32 Find(QStringView sToFind, qint32 lStartIndex = 0, qint32 compare = 0) const;
    void HeapMinimize();

private:
    void crecerHasta(qint64 bytesNecesarios);

    QString m_buffer;
    qint32 m_usado = 0;
    qint32 m_capacidad = 0;
    qint32 m_bloque = 16384;
};

} // namespace articles
