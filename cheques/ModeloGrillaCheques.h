#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The cells of the received-cheques grid: texts by row and column and the back colour its rows
// are painted with; numbers align right, texts left. The header texts are the grid's fixed row; model row 0 is grid row 1.
class ModeloGrillaCheques : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrillaCheques(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // Empties the grid to `filas` rows (the header row counted) of `columnas` columns, titles
    // cleared; the views reset.
    void limpiar(int filas, int columnas);
    // Grid rows counted as the grid counts them: the header row included.
    int Rows() const { return m_filas + 1; }
    void agregarFila();
    // Room for that many more rows: a load of many rows does not move the cells again and again.
    void reservarFilas(int filas);
    // Cell by grid row (from 1) and column.
    QString TextMatrix(int fila, int columna) const;
    void setTextMatrix(int fila, int columna, const QString &texto);
    // Every cell of a row takes the colour; an unpainted cell has none (invalid colour).
    QColor colorCelda(int fila, int columna) const;
    void pintarFila(int fila, const QColor &color);

    // Between these two calls rows are added and written without a signal per row; the views
    // catch up once (a reset would lose the column widths).
    void comenzarCarga();
    void terminarCarga();

private:
    bool enRango(int fila, int columna) const
    {
        return fila >= 1 && fila <= m_filas && columna >= 0 && columna < m_columnas;
    }

    QList<QString> m_celdas; // row by row
    QList<QColor> m_colores; // one per row
    QStringList m_titulos;
    int m_filas = 0;
    int m_columnas = 0;
    int m_visibles = 0; // rows the views know of
    bool m_cargando = false;
};
