#pragma once

#include "core/util/RegistraError.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QButtonGroup;
struct InputsMotivo;

namespace ado {
class Connection;
}
namespace maker {
class Funciones;
}

// Geometry of the control's parts in twips, as the layout leaves them.
struct DisposicionBusqueda {
    int anchoControl = 0, altoControl = 0;
    int anchoTexto = 0;
    int izqOk = 0, izqMas = 0, izqX = 0;
    int listaArriba = 0, listaIzq = 0, listaAncho = 0, listaAlto = 0;
    bool listaVisible = true, calendarioVisible = false;
};

// The layout of the control for a size (twips): date mode takes the calendar's size whatever
// the host asked.
DisposicionBusqueda CalcularDisposicion(int anchoTwips, int altoTwips, bool modoFecha);

// The code search box: a host sets ConnString, calls AbrirConexion, sets the box up for a table
// with BusquedaDisponible and receives CodigoObtenido when the operator confirms a code, which
// is then in Codigo. The box keeps its own connection; "FECHA" turns it into a date picker.
class BusquedaCodigo : public QWidget {
    Q_OBJECT
public:
    explicit BusquedaCodigo(QWidget *parent = nullptr);
    ~BusquedaCodigo() override;

    // ---- Public variables ----
    QString Buscar;
    QString TextoIngresado;
    QString Codigo;
    QString CodigoNoConfirmado;
    QString CodigoAnt;
    QString idLista;
    QString Cuenta;
    QString Usuario;
    QString TablaEspecial;
    QString CampoEspecial;
    QString CodigoEspecial;
    bool DeshabilitarBCArticulos = false;
    bool DeshabilitarBCTodos = false;
    QString FechaCalendario;

    // ---- Properties ----
    QString gConnString() const { return m_connString; }
    void setGConnString(const QString &texto) { m_connString = texto; }
    QString ConnString() const { return m_connString; }
    void setConnString(const QString &texto) { m_connString = texto; }
    QString Tabla() const { return m_tabla; }
    void setTabla(const QString &tabla) { m_tabla = tabla; }
    qint32 SelStartInicial() const { return m_selStartInicial; }
    void setSelStartInicial(qint32 posicion) { m_selStartInicial = posicion; }

    // ---- Methods ----
    bool AltaDisponible();
    bool BusquedaDisponible(QString &TB);
    void CargarCalendario();
    void AbrirConexion();
    void Busqueda();
    void ObtieneCodigo(bool DesdeTxt);
    int TratamientoErrores(const ErrorInfo &CodErr, int Botones = BotonesErrorPorDefecto,
                           const QString &Rutina = QString());
    static QString FmtLeerCodigo(const QString &Codigo, const QVariant &Largo = QVariant());
    static QVariant FieldVal(const QVariant &recFieldVal);
    void ClsDatosOk(QLineEdit *Textos, int &KeyAscii);
    int IndCaption(const QString &Caption) const;
    void CargarMesAño();
    void ArmarAlmanaque(int Mes, int año);
    void Seleccionar(int DIA, int Asignar);
    static QString NombreMes(int Nromes);
    static int Nromes(const QString &NombreMes);
    static int CantidadDeDiasDelmes(int Mes, int año);
    QString sp_Cfg(const QString &Campo, QString &ValorAux);

    void imgMas_Click();

    // The parts, under the names the suite gives them.
    QLineEdit *TxtBusqueda() const { return m_txt; }
    QListWidget *LstBusqueda() const { return m_lista; }
    QLabel *IMGOK() const { return m_ok; }
    QLabel *imgMas() const { return m_mas; }
    QLabel *ImgX() const { return m_x; }
    QFrame *Calendar() const { return m_calendario; }
    QComboBox *CmbMes() const { return m_cmbMes; }
    QComboBox *CmbAnio() const { return m_cmbAnio; }
    QToolButton *OptDia(int indice) const { return m_dias[indice]; }
    QLabel *LblDesc(int indice) const { return m_lblDesc[indice]; }

    bool Conectado() const { return m_conectado; }
    QString CampoCodigo() const { return m_campoCodigo; }
    QString CampoDescripcion() const { return m_campoDescripcion; }
    QString FiltroAdicional() const { return m_filtroAdicional; }

signals:
    void CodigoObtenido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void construirPartes();
    void construirCalendario();
    void AplicarAspectoPlano();
    void disponer();
    bool modoFecha() const;

    // Handlers.
    void TxtBusqueda_Change();
    void TxtBusqueda_GotFocus();
    bool TxtBusqueda_KeyDown(int codigo);
    bool TxtBusqueda_KeyPress(int &KeyAscii);
    void UserControl_KeyDown(int codigo);
    void LstBusqueda_Click();
    void LstBusqueda_KeyPress(int KeyAscii);
    void LstBusqueda_KeyUp(int codigo);
    void IMGOK_Click();
    void ImgX_Click();
    void preguntaAlta();
    void OptDia_Click(int indice);
    void OptDia_DblClick(int indice);
    void CmbMesAño_Click();
    // The date text of a day of the sheet under the month and year shown.
    QString textoDelDia(int indice) const;

    // Salesperson filter of customers and suppliers; false when it could not be read.
    bool filtroVendedor();
    // The rights query of the add; false when it fails or finds no row.
    bool tieneTarea(const QString &tarea, const QString &usuario);
    // The eight input rows of a new sales or purchase motive, copied from the first one.
    bool CopiarInputsMotivo(const InputsMotivo &inputs, const QString &nuevoCodigo);
    QString siguienteCodigoLibre(const QString &maximo, bool &ok);

    // Statements on the control's own connection, through the engine's dialect.
    QString enMotor(const QString &sentencia) const;
    ErrorInfo errorDeConexion() const;
    // Runs a step; on a failure shows the error box and tells whether to go on (Ignore) or to
    // repeat (Retry); any other answer stops.
    enum class Paso { Hecho, Seguir, Terminar };
    Paso paso(const std::function<bool()> &accion, const QString &rutina);

    ado::Connection &Conexion();
    maker::Funciones &funciones();

    std::unique_ptr<ado::Connection> m_conexion;
    std::unique_ptr<maker::Funciones> m_funciones;
    QString m_connString;
    QString m_tabla;
    qint32 m_selStartInicial = 0;
    bool m_conectado = false;
    QString m_campoCodigo, m_campoDescripcion, m_filtroAdicional;
    bool m_omitirBusqueda = false;
    qint16 m_largoCodigo = 0;
    bool m_reglaHallada = false;    // the last set-up knew the name
    bool m_busquedaCerrada = false; // the salesperson filter could not be read
    bool m_atenderClickDia = false;
    bool m_disponiendo = false;

    QLineEdit *m_txt = nullptr;
    QListWidget *m_lista = nullptr;
    QLabel *m_ok = nullptr, *m_mas = nullptr, *m_x = nullptr;
    QFrame *m_calendario = nullptr;
    QComboBox *m_cmbMes = nullptr, *m_cmbAnio = nullptr;
    QToolButton *m_dias[42] = {};
    QLabel *m_lblDesc[7] = {};
    QButtonGroup *m_grupoDias = nullptr;
};
