#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class DB_Dll;
namespace ado {
class Recordset;
}

// The modal list lookup window: runs the lookup statement, shows its rows under one search
// box per column and hands back the chosen row (or the checked rows) to the lookup driver.
class Lib_FrmCons3 : public QDialog
{
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget *parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- Members set by the driver before the window loads, read after it hides ----
    QVariant StkNivel1;
    QVariant StkNivel2;
    QVariant StkNivel3;
    QVariant StkNivel4;
    QString MuestraStock;
    QString Sql;
    QString CampoDevuelto;
    QStringList CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    QString ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    QStringList Valores;
    QStringList Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // ---- Operations ----
    void CalcularAncho();
    void Leer();
    void Encolumnar();
    void OrdenarPorFecha(const QString &Cual);
    int Busqueda(int Clave, const QString &QueValor) const;
    int IndiceColumna(const QString &Columna) const;

    // The load step: runs Sql and fills the list. The first show runs it; re-queries run it again.
    void Form_Load();

    // Pick lists fill the list themselves after a load with an empty statement.
    QTreeWidget *lista() const { return ListView1; }
    QComboBox *cajaBusqueda(int indice) const;
    int cantidadCajas() const { return int(CmbSearch.size()); }
    QString tablaConsulta() const { return TablaConsulta; }
    QPushButton *botonNuevaBusqueda() const { return CmdNueva; }
    bool esConsultaArticulos() const { return EsConsultaArticulos; }
    // A new last row of the list, sorted as the list sorts its rows.
    QTreeWidgetItem *agregarFila();
    // Width of a pick list: 120 twips a character of its longest text, at most the screen's.
    void AnchoDeOpciones(qsizetype largo);
    // Total width of the list's columns, in twips.
    double anchoColumnas() const;

    void CmdAceptar_Click();
    void cmdCancelar_Click();
    void CmdTodos_Click();
    void CmdNueva_Click();
    void CmdNuevo_Click();
    void ListView1_ColumnClick(int columna);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Resize();
    void Form_Unload();
    void CargarAnchos();
    void GuardarAnchos();
    QComboBox *crearCaja(int indice);
    void CmbSearch_Change(int indice);
    bool CmbSearch_KeyDown(int indice, int keyCode);
    bool ListView1_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    bool Form_KeyDown(int keyCode);
    void busquedaF5(int indice);
    void ordenarLista();
    double anchoPantallaTwips() const;
    // Widens the window to `ancho` pixels about its centre, kept wholly on the available screen.
    void ensancharEnPantalla(int ancho);
    void informarFaltante();
    QString valorColumna(QTreeWidgetItem *fila, const QString &columna, const QString &previo) const;
    void cambiarCantidad(int keyCode, Qt::KeyboardModifiers shift);
    DB_Dll &baseConsulta();

    bool EsConsultaArticulos = false;
    ado::Recordset *rsConsulta = nullptr; // open only during a load
    int ComboActual = 0;
    QString SqlBase;
    QString SqlOriginal;
    QString SqlCola;
    QString TablaConsulta;
    bool m_cargada = false;
    bool m_cerrada = false;
    // The list's own sorting: on or off, the column it sorts by and the order.
    bool m_listaOrdenada = false;
    int m_claveOrden = 0;
    Qt::SortOrder m_orden = Qt::AscendingOrder;

    QWidget *picFields = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QList<QComboBox *> CmbSearch;
    QScrollBar *HScroll1 = nullptr;
    QWidget *Frame1 = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *CmdNueva = nullptr;
    QPushButton *CmdNuevo = nullptr;
    QPushButton *CmdTodos = nullptr;
    QLabel *Label1 = nullptr;
};

// Twips of the original layout per pixel of the screen (96 dots per inch).
inline constexpr double kTwipsPorPixel = 15.0;
