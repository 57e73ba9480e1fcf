#include "cheques/ModeloGrillaCheques.h"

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
    const Fila &f = m_filas[index.row()];
    switch (role) {
    case Qt::DisplayRole: return f.celdas.value(index.column());
    case Qt::BackgroundRole: {
        const QColor c = f.colores.value(index.column());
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
    return QString();
}

bool ModeloGrillaCheques::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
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
    m_filas.clear();
    for (int i = 1; i < filas; ++i)
        m_filas.append({QStringList(columnas, QString()), QList<QColor>(columnas)});
    m_visibles = int(m_filas.size());
    endResetModel();
}

void ModeloGrillaCheques::agregarFila()
{
    const int nueva = int(m_filas.size());
    if (!m_cargando)
        beginInsertRows(QModelIndex(), nueva, nueva);
    m_filas.append({QStringList(m_columnas, QString()), QList<QColor>(m_columnas)});
    if (!m_cargando) {
        m_visibles = int(m_filas.size());
        endInsertRows();
    }
}

QString ModeloGrillaCheques::TextMatrix(int fila, int columna) const
{
    if (fila < 1 || fila > m_filas.size())
        return {};
    return m_filas[fila - 1].celdas.value(columna);
}

void ModeloGrillaCheques::setTextMatrix(int fila, int columna, const QString &texto)
{
    if (fila < 1 || fila > m_filas.size() || columna < 0 || columna >= m_columnas)
        return;
    m_filas[fila - 1].celdas[columna] = texto;
    if (!m_cargando)
        emit dataChanged(index(fila - 1, columna), index(fila - 1, columna), {Qt::DisplayRole});
}

QColor ModeloGrillaCheques::colorCelda(int fila, int columna) const
{
    if (fila < 1 || fila > m_filas.size())
        return {};
    return m_filas[fila - 1].colores.value(columna);
}

void ModeloGrillaCheques::setColorCelda(int fila, int columna, const QColor &color)
{
    if (fila < 1 || fila > m_filas.size() || columna < 0 || columna >= m_columnas)
        return;
    m_filas[fila - 1].colores[columna] = color;
    if (!m_cargando)
        emit dataChanged(index(fila - 1, columna), index(fila - 1, columna), {Qt::BackgroundRole});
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
    if (m_visibles > 0 && m_columnas > 0)
        emit dataChanged(index(0, 0), index(m_visibles - 1, m_columnas - 1));
    const int total = int(m_filas.size());
    if (total > m_visibles) {
        beginInsertRows(QModelIndex(), m_visibles, total - 1);
        m_visibles = total;
        endInsertRows();
    }
}
