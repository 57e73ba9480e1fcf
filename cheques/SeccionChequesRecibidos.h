#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

#include <QHash>

class ModeloGrillaCheques;
class QLabel;
class QPushButton;
class QTableView;
namespace ado {
class Recordset;
}

// The grid section of the cheque window: the button "&Cargar Datos >>>", the grid of received
// cheques and its colour legend. The grid lists the cheques in the portfolio, then those handed
// over, each row painted with the back colour of its state's legend label.
class SeccionChequesRecibidos : public QFrame {
    Q_OBJECT
public:
    explicit SeccionChequesRecibidos(QWidget *parent = nullptr);

    static constexpr int kColumnas = 18;

    QPushButton *CmdCargarDatos() const { return m_cmdCargarDatos; }
    QTableView *MSFlexGrid1() const { return m_grilla; }
    ModeloGrillaCheques *modelo() const { return m_modelo; }
    QLabel *lblEnCartera() const { return m_lblEnCartera; }
    QLabel *lblEntregados() const { return m_lblEntregados; }

    // Empty layout of a grid: header row and one empty row, column widths measured in the
    // font of `obj`.
    static void InicializaGridMP2(QTableView *MSFlexGrid2, QWidget *obj);
    void InicializaGrids();
    // Reads the boxes FechaDesde, FechaHasta, FechaCarga, FechaCargaH, ClienteDesde and
    // ClienteHasta of the window (by DataField) and fills the grid.
    void CargarCheques(const QList<QWidget *> &TxtFields);
    void PintarFila(int Fila, const QColor &QueColor);

    // Series and number of a cheque's NROCOMPROBANTEBANCARIO ("series-number").
    static void separarComprobante(const QString &comprobante, QString *serie, QString *numero);

private:
    // Adds the rows of an open recordset; false when the operator ends the load.
    bool llenarFilas(ado::Recordset &rs, QLabel *leyenda);
    QString descripcionBanco(const QString &idBanco);

    QPushButton *m_cmdCargarDatos = nullptr;
    QTableView *m_grilla = nullptr;
    ModeloGrillaCheques *m_modelo = nullptr;
    QLabel *m_lblEnCartera = nullptr;
    QLabel *m_lblEntregados = nullptr;
    QHash<QString, QString> m_bancos; // per load
};
