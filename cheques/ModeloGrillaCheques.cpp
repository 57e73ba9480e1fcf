/*
 * Keeps the received-cheques grid as one flat list of cell texts, row after row, plus one back
 * colour per row, and shows it to Qt views as a table. Callers address cells by grid row from 1,
 * because row 0 is the header, and grid row fila is model row fila-1. limpiar sets the shape and
 * agregarFila grows it. Writes made between comenzarCarga and terminarCarga send no signals, so
 * m_visibles lags behind m_filas until terminarCarga tells the views what changed and what was
 * added.
 */
#include "cheques/ModeloGrillaCheques.h"

#include "platform/vb/Conversion.h"

ModeloGrillaCheques::ModeloGrillaCheques(QObject *parent) : QAbstractTableModel(parent) {}

int ModeloGrillaCheques::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_visibles;
}

int ModeloGrillaCheques::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnas;
}

QVariant ModeloGrillaCheques::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_visibles || index.column() >= m_columnas)
        return {};
    switch (role) {
    // Cell (r, c) lives at r * m_columnas + c; with 10 columns, model row 2 column 3 is index 23.
    case Qt::DisplayRole: return m_celdas[qsizetype(index.row()) * m_columnas + index.column()];
    case Qt::TextAlignmentRole: {
        // The grid's general alignment: what reads as a number to the right, texts to the left.
        const QString &texto = m_celdas[qsizetype(index.row()) * m_columnas + index.column()];
        const Qt::Alignment horizontal = vb::IsNumeric(texto) ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole: {
        const QColor &c = m_colores[index.row()];
        // An invalid colour gives no background, so unpainted rows keep the view's own.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return {};
    }
}

QVariant ModeloGrillaCheques::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_titulos.value(section);
    // Vertical headers stay blank, so rows show no numbers.
    return QString();
}

bool ModeloGrillaCheques::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only column titles set with EditRole and within the current column count are taken; anything
    // else is refused with false.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columnas || role != Qt::EditRole)
        return false;
    m_titulos[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void ModeloGrillaCheques::limpiar(int filas, int columnas)
{
    beginResetModel();
    m_cargando = false;
    m_columnas = columnas;
    m_titulos = QStringList(columnas, QString());
    // filas counts the header row, so limpiar(2, n) leaves one empty data row and limpiar(0, n)
    // leaves none.
    m_filas = qMax(0, filas - 1);
    // Cleared in place: the next load of as many cheques reuses the storage of the last one.
    m_celdas.clear();
    m_celdas.resize(qsizetype(m_filas) * columnas);
    m_colores.clear();
    m_colores.resize(m_filas);
    m_visibles = m_filas;
    endResetModel();
}

void ModeloGrillaCheques::agregarFila()
{
    // During a load no insert is announced, and the row stays unseen by the views until
    // terminarCarga.
    if (!m_cargando)
        beginInsertRows(QModelIndex(), m_filas, m_filas);
    m_celdas.resize(m_celdas.size() + m_columnas);
    m_colores.append(QColor());
    ++m_filas;
    if (!m_cargando) {
        m_visibles = m_filas;
        endInsertRows();
    }
}

void ModeloGrillaCheques::reservarFilas(int filas)
{
    if (filas <= 0)
        return;
    // Reserves only: the size and m_filas are unchanged, and a count of zero or less reserves
    // nothing.
    m_celdas.reserve((qsizetype(m_filas) + filas) * m_columnas);
    m_colores.reserve(qsizetype(m_filas) + filas);
}

QString ModeloGrillaCheques::TextMatrix(int fila, int columna) const
{
    // Out-of-range cells read as empty and writes to them are dropped, header row 0 included.
    return enRango(fila, columna) ? m_celdas[qsizetype(fila - 1) * m_columnas + columna] : QString();
}

void ModeloGrillaCheques::setTextMatrix(int fila, int columna, const QString &texto)
{
    if (!enRango(fila, columna))
        return;
    m_celdas[qsizetype(fila - 1) * m_columnas + columna] = texto;
    if (!m_cargando)
        emit dataChanged(index(fila - 1, columna), index(fila - 1, columna), {Qt::DisplayRole});
}

QColor ModeloGrillaCheques::colorCelda(int fila, int columna) const
{
    return enRango(fila, columna) ? m_colores[fila - 1] : QColor();
}

void ModeloGrillaCheques::pintarFila(int fila, const QColor &color)
{
    if (!enRango(fila, 0))
        return;
    m_colores[fila - 1] = color;
    if (!m_cargando)
        emit dataChanged(index(fila - 1, 0), index(fila - 1, m_columnas - 1), {Qt::BackgroundRole});
}

void ModeloGrillaCheques::comenzarCarga()
{
    m_cargando = true;
}

void ModeloGrillaCheques::terminarCarga()
{
    if (!m_cargando)
        return;
    m_cargando = false;
    // Rows the views already knew may have been written silently, so they are refreshed with one
    // signal. For example, after limpiar(2, n) and three added rows, row 0 is refreshed and rows 1
    // to 3 are inserted.
    if (m_visibles > 0 && m_columnas > 0)
        emit dataChanged(index(0, 0), index(m_visibles - 1, m_columnas - 1));
    if (m_filas > m_visibles) {
        beginInsertRows(QModelIndex(), m_visibles, m_filas - 1);
        m_visibles = m_filas;
        endInsertRows();
    }
}
