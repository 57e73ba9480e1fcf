/*
 * A cheque report window. The user picks one of three kinds (own cheques, received cheques, or a
 * balance at a date), fills date and code ranges in the TxtFields boxes, and picks a destination
 * on the button bar. The generated Ui class supplies the controls; construirControles gathers the
 * box and option arrays, installs one event filter on them and wires the bar. Form_Load signs in,
 * builds the controls if they are missing and prepares them. A bar click sets gReporte's
 * destination and calls CmdAceptar, which validates the filters, builds the selection formula and
 * runs the report; a failed run offers retries through the error dialog. Closing saves the window
 * state and calls terminarPrograma.
 */
#include "cheques/FrmValdrix.h"

#include "ui_FrmValdrix.h"

#include "buttonbar/BolsaPropiedades.h"
#include "buttonbar/TBarRep.h"
#include "cheques/CamposEntrada.h"
#include "cheques/FiltroCheques.h"
#include "cheques/SeccionChequesRecibidos.h"
#include "core/config/Configuracion.h"
#include "core/config/DatosEmpresa.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "core/util/CarpetaTemporal.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/SubConsultaLike.h"
#include "platform/ado/Connection.h"
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Motor.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/Operador.h"
#include "platform/ui/SkinFramework.h"
#include "platform/vb/Conversion.h"
#include "startup/EstiloVentanas.h"
#include "startup/IniciarSesion.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using maker::RangoFiltro;

// A static hook: when it is set, entregarAlEnvio hands it the saved balance report; when it is
// empty, a message says where the file was saved.
std::function<void(const EnvioReporte &)> FrmValdrix::FrmEnviar;

namespace {

// Positions in m_optTipo, in the order the OptTipo array was found.
constexpr int kTipoPropios = 0;
constexpr int kTipoRecibidos = 1;
constexpr int kTipoSaldo = 2;
// Tipo values of a RangoFiltro in this file: date ranges carry kTipoFecha, code ranges kTipoTexto,
// and CmdAceptar blanks the latter before FormulaDeRangos runs.
constexpr qint16 kTipoFecha = 7;
constexpr qint16 kTipoTexto = 129;
// A failed report run is told through the error dialog under this number.
constexpr int kErrorReporte = 20500;

const QString kTitulo = QStringLiteral("Reporte de Cheques...");

bool esTeclaDeBarra(int codigo)
{
    // The filter consumes key codes accepted here once the bar has seen them: one code, plus the
    // ten codes from 112 to 121.
    return codigo == 27 || (codigo >= 112 && codigo <= 121);
}

} // namespace

FrmValdrix::FrmValdrix(QWidget *parent) : QWidget(parent)
{
    construirControles();
}

// This constructor builds no controls; Form_Load builds them later, because m_ui is still null.
FrmValdrix::FrmValdrix(ControlesAlCargar, QWidget *parent) : QWidget(parent)
{
    // The start-up road's windows are drawn in the faces the bar puts in place, as when the
    // bar is built before them.
    BarraBotones::SustituirFuentesWindows();
}

void FrmValdrix::construirControles()
{
    // The accessors below read through m_ui, so they are only usable after this point.
    m_ui = std::make_unique<Ui::FrmValdrix>();
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FrmValdrix"));
    // The bar comes back with the window's saved data, as the window's controls do when it loads:
    // that also points it at the icon folder and loads its icons.
    TBarRep1()->UserControl_ReadProperties(BolsaPropiedades::deHost(objectName(), TBarRep1()->objectName()));
    setWindowTitle(kTitulo);
    // Fixed single border, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Locks the window at the size setupUi gave it.
    setFixedSize(size());
    SkinFramework1 = new ui::SkinFramework(this);
    SkinFramework1->setObjectName(QStringLiteral("SkinFramework1"));

    // The array's order sets the indexes used later: the focus handlers work by index, and
    // CmdAceptar reads the box at position 13.
    m_txtFields = maker::ArregloDeControles(this, QStringLiteral("TxtFields"));
    // Each option array is one group, as its container makes it: Qt would otherwise also count
    // the buttons of the frames inside the window as the window's own.
    const auto opciones = [this](const char *nombre) {
        QList<QRadioButton *> lista;
        // The group belongs to the window. Because a QButtonGroup is exclusive by default, at most
        // one button per array is checked.
        auto *grupo = new QButtonGroup(this);
        for (QWidget *w : maker::ArregloDeControles(this, QString::fromLatin1(nombre))) {
            lista.append(qobject_cast<QRadioButton *>(w));
            grupo->addButton(lista.last());
        }
        return lista;
    };
    m_optTipo = opciones("OptTipo");
    m_optConciliado = opciones("OptConciliado");
    m_optOrden = opciones("OptOrden");

    for (QWidget *caja : m_txtFields)
        caja->installEventFilter(this);
    for (QRadioButton *b : m_optTipo + m_optConciliado + m_optOrden)
        b->installEventFilter(this);
    TBarRep1()->installEventFilter(this);

    for (int i = 0; i < m_optTipo.size(); ++i)
        connect(m_optTipo[i], &QRadioButton::clicked, this, [this, i] { OptTipo_Click(i); });
    connect(TBarRep1(), &BarraBotones::click, this, &FrmValdrix::TBarRep1_click);
    connect(SeccionGrilla()->CmdCargarDatos(), &QPushButton::clicked, this, &FrmValdrix::CmdCargarDatos_Click);
}

FrmValdrix::~FrmValdrix() = default;

TBarRep *FrmValdrix::TBarRep1() const
{
    return m_ui->TBarRep1;
}

QGroupBox *FrmValdrix::FrmCodBco() const
{
    return m_ui->FrmCodBco;
}

QGroupBox *FrmValdrix::frmSaldos() const
{
    return m_ui->frmSaldos;
}

QGroupBox *FrmValdrix::FrmBanco() const
{
    return m_ui->FrmBanco;
}

SeccionChequesRecibidos *FrmValdrix::SeccionGrilla() const
{
    return m_ui->FraGrilla;
}

QWidget *FrmValdrix::Caja(const QString &dataField) const
{
    return maker::Formularios().ControlPorDataField(dataField, m_txtFields);
}

QString FrmValdrix::textoCampo(const QString &dataField) const
{
    return cheques::textoCaja(Caja(dataField)).trimmed();
}

int FrmValdrix::tipoElegido() const
{
    // Returns the first checked kind, or -1 when none is checked.
    for (int i = 0; i < m_optTipo.size(); ++i)
        if (m_optTipo[i]->isChecked())
            return i;
    return -1;
}

void FrmValdrix::Form_Load()
{
    QString cadena;
    // Signs in before the controls exist; cadena is passed but its contents are not used here.
    IniciarSesion(false, QString(), cadena, ado::adUseClient);
    if (!m_ui)
        construirControles();
    Preparar();
}

void FrmValdrix::Preparar()
{
    AplicarEstilo(this, true);
    AplicarIconoYBarras(this);
    Inicializa();
    maker::Funciones().RestaurarEstadoFormulario(this, QString());
    Habilitar();

    // For user "ana" and database "gestion", the section is "ANA_GESTIONStyles".
    const QString seccion = maker::Sistema().NombreUsuario().toUpper() + u'_' + gDll.gDBName.toUpper()
                            + QStringLiteral("Styles");
    const QString estilo = maker::ArchivoIni().LeerValor(QStringLiteral("tz418vk.ini"), seccion, QStringLiteral("Styles"),
                                                         QStringLiteral("4"));
    // The stored style is offset by one: the default "4" gives Val 4, plus 1, rounded, so
    // setEstilo(5).
    TBarRep1()->setEstilo(int(std::nearbyint(vb::Val(estilo) + 1)));
    // The kind options stand on the bar's band, whose colour goes from grey to near-black with
    // the style: their captions take the colour that reads on it.
    const QColor letra = ui::SkinFramework::textoLegible(ui::colorVb(TBarRep1()->NormalBackColor()));
    for (QRadioButton *b : std::as_const(m_optTipo)) {
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, letra);
        b->setPalette(p);
    }
}

void FrmValdrix::Inicializa()
{
    maker::Formularios().PrepararControles(this);
    SeccionGrilla()->InicializaGrids();
}

void FrmValdrix::Habilitar()
{
    FrmBanco()->setVisible(true);
    // The bank-code frame shows only for own cheques and the balance frame only for the balance
    // kind; FrmBanco is always shown.
    FrmCodBco()->setVisible(m_optTipo[kTipoPropios]->isChecked());
    frmSaldos()->setVisible(m_optTipo[kTipoSaldo]->isChecked());
    // The balance frame covers the left column; it stays above the frames it hides.
    frmSaldos()->raise();
}

void FrmValdrix::OptTipo_Click(int)
{
    Habilitar();
}

void FrmValdrix::txtfields_GotFocus(int Index)
{
    // value() returns null for an index outside the array, so m_cajaActiva may be null;
    // CmdConsultar checks for that.
    m_cajaActiva = m_txtFields.value(Index);
    m_indiceCajaActiva = qint16(Index);
    cheques::coloresConFoco(m_cajaActiva);
}

void FrmValdrix::txtfields_LostFocus(int Index)
{
    cheques::coloresSinFoco(m_txtFields.value(Index));
}

void FrmValdrix::txtfields_KeyDown(int Index, int &KeyCode, int)
{
    maker::Formularios().TeclaAbajo(KeyCode, m_txtFields.value(Index));
}

void FrmValdrix::txtfields_KeyPress(int Index, qint16 &KeyAscii)
{
    maker::Formularios().FiltroTeclas(m_txtFields.value(Index), KeyAscii);
}

void FrmValdrix::Form_KeyDown(int &KeyCode, int)
{
    TBarRep1()->KeyAnalisis(KeyCode);
}

bool FrmValdrix::eventFilter(QObject *watched, QEvent *event)
{
    // Objects that are not boxes (option buttons, the bar) get -1; they still pass their keys to
    // Form_KeyDown below.
    const int indice = m_txtFields.indexOf(qobject_cast<QWidget *>(watched));
    switch (event->type()) {
    case QEvent::FocusIn:
        if (indice >= 0)
            txtfields_GotFocus(indice);
        break;
    case QEvent::FocusOut:
        if (indice >= 0)
            txtfields_LostFocus(indice);
        break;
    case QEvent::KeyPress: {
        // The window sees every key before its controls do.
        auto *tecla = static_cast<QKeyEvent *>(event);
        int codigo = ui::codigoTecla(tecla);
        // Qt's Shift, Control and Alt flags shifted down by 25 give 1, 2 and 4; for example,
        // Ctrl+Shift is 0x06000000 >> 25 = 3.
        const int shift = int(tecla->modifiers() >> 25) & 7;
        if (codigo != 0)
            Form_KeyDown(codigo, shift);
        // Bar keys stop here so the focused control does not act on them as well.
        if (esTeclaDeBarra(codigo))
            return true;
        if (indice < 0)
            break;
        if (codigo != 0) {
            txtfields_KeyDown(indice, codigo, shift);
            // An end-of-field key is consumed after TeclaAbajo has moved on, so the box does not
            // handle it again.
            if (maker::Formularios().EsTeclaFinDeCampo(codigo))
                return true;
        }
        const QString texto = tecla->text();
        // Only single printable characters go through FiltroTeclas; a result of 0 drops the key.
        if (texto.size() == 1 && texto[0].unicode() >= 32) {
            qint16 caracter = qint16(texto[0].unicode());
            txtfields_KeyPress(indice, caracter);
            if (caracter == 0)
                return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmValdrix::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the window itself (no control has the focus).
    int codigo = ui::codigoTecla(event);
    if (codigo != 0)
        Form_KeyDown(codigo, int(event->modifiers() >> 25) & 7);
    QWidget::keyPressEvent(event);
}

void FrmValdrix::CmdConsultar()
{
    // Nothing happens until some box has had the focus.
    if (!m_cajaActiva)
        return;
    // The box's Tag property picks the lookup; a box without one has none.
    const QString tag = m_cajaActiva->property("Tag").toString().trimmed();
    if (tag.isEmpty())
        return;
    const auto es = [&tag](const char *nombre) { return tag.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    int enter = maker::Formularios::kTeclaEnter;

    if (es("FECHA")) {
        QString fecha = cheques::textoCaja(m_cajaActiva);
        maker::Funciones().ElegirFecha(fecha);
        cheques::ponerTextoCaja(m_cajaActiva, fecha);
        // Feeds a synthetic Enter, so the box moves on as if the date had been typed.
        txtfields_KeyDown(m_indiceCajaActiva, enter, 0);
        return;
    }

    Lib_ClsCons3 &consulta = gConsulta();
    // A lookup that stops before its window opens must not hand back the previous choice.
    consulta.ValorDevuelto.clear();
    const auto buscar = [&consulta](const QString &sql) {
        consulta.CampoDevuelto = QStringLiteral("CODIGO");
        consulta.ConsultaSearch(sql, &consulta.CmpsDevueltos, QString(), nullptr, nullptr, QString(), false, QString());
    };
    // MA_CUENTAS2 must be tested before MA_CUENTAS: it searches the whole table, while MA_CUENTAS
    // searches only the cheque bank accounts.
    if (es("MA_CUENTAS2")) {
        buscar(QStringLiteral("MA_CUENTAS"));
    } else if (es("MA_CUENTAS")) {
        buscar(QStringLiteral(" SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE (MEDIODEPAGO = 'CH' AND TIPOVISTA = 'BC') "));
    } else if (es("V_TA_UNIDADNEGOCIO")) {
        buscar(QStringLiteral("V_TA_UNIDADNEGOCIO"));
    } else if (es("VT_CLIENTES")) {
        QString auxiliar;
        // When UsaConsultaLIKE is "SI", the lookup is seeded with the text already in the box.
        if (Cfg(QStringLiteral("UsaConsultaLIKE"), &auxiliar, QStringLiteral("DATOS")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0) {
            consulta.CampoDevuelto = QStringLiteral("CODIGO");
            QString tabla = QStringLiteral("VT_CLIENTES");
            QString texto = cheques::textoCaja(m_cajaActiva);
            QString resultado, a1, a2, a3;
            SubConsultaLike(tabla, texto, resultado, 0, false, QString(), &a1, &a2, &a3);
        } else {
            buscar(QStringLiteral("VT_CLIENTES"));
        }
    } else {
        // Any other Tag does nothing.
        return;
    }
    const QString valor = consulta.ValorDevuelto;
    // An empty result, such as a cancelled lookup, leaves the box as it was.
    if (valor.isEmpty())
        return;
    cheques::ponerTextoCaja(m_txtFields.value(m_indiceCajaActiva), valor);
    txtfields_KeyDown(m_indiceCajaActiva, enter, 0);
}

void FrmValdrix::CmdCargarDatos_Click()
{
    // For received cheques the button fills the section's grid; for the other kinds it runs the
    // report to the last chosen destination.
    if (m_optTipo[kTipoRecibidos]->isChecked())
        SeccionGrilla()->CargarCheques(m_txtFields);
    else
        CmdAceptar();
}

void FrmValdrix::TBarRep1_click(const QString &BTag)
{
    // Tags are compared in upper case, so the bar's tags match in any case.
    const QString tag = BTag.toUpper();
    if (tag == QLatin1String("CONSULTAR")) {
        CmdConsultar();
        return;
    }
    if (tag == QLatin1String("CERRAR")) {
        close();
        return;
    }
    const bool mensaje = tag == QLatin1String("MENSAJE");
    if (mensaje) {
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
    } else if (tag == QLatin1String("PANTALLA")) {
        gReporte.setDestino(maker::Reporte::DestinoVentana);
    } else if (tag == QLatin1String("IMPRESORA")) {
        gReporte.setDestino(maker::Reporte::DestinoImpresora);
    } else {
        return;
    }
    // The report file of a message lies in the run's private temporary folder; when that folder
    // cannot be made, the dialog says why in the words of any other file that cannot be made.
    const auto archivoMensaje = [](QString &error) {
        QString extension = QStringLiteral(".RPT");
        QString motivo;
        ArchivoReporteMail = ObtenerArchivoTemporal(QString(), extension, &motivo);
        if (ArchivoReporteMail.isEmpty()) {
            error = report::mensajeNoCreado(CarpetaTemporal(), motivo);
            return false;
        }
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), ArchivoReporteMail);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoReporteGuardado));
        return true;
    };
    // A failed run goes to the error dialog: retry runs the whole report again.
    QString error;
    // Each pass makes a fresh temporary file for a message, then runs the report. Retry repeats
    // both steps; any other answer returns. A validation message counts as success here, because
    // CmdAceptar returns true after showing it.
    while (!((!mensaje || archivoMensaje(error)) && CmdAceptar(&error))) {
        // This window has no spreadsheet output: it names the ways it does offer.
        if (error == report::mensajeDemasiadoGrande())
            error += QStringLiteral(" Véalo con Pantalla (desde la vista previa se guarda como PDF) o imprímalo.");
        if (maker::Funciones().MostrarError(kErrorReporte, error, QStringLiteral("UtilNet1_click")) != maker::Funciones::kReintentar)
            return;
    }
}

QString FrmValdrix::validarFiltros() const
{
    QDate d1, d2;
    QString aviso;
    // The balance kind checks only its closing date, with an open start.
    if (m_optTipo[kTipoSaldo]->isChecked())
        return cheques::leerRangoFechas(QString(), textoCampo(QStringLiteral("FechaHastaS")),
                                        QStringLiteral("Saldo a una Fecha"), &d1, &d2);
    // Each check runs only while no earlier one has failed, so only the first problem is reported.
    aviso = cheques::leerRangoFechas(textoCampo(QStringLiteral("FechaDesde")), textoCampo(QStringLiteral("FechaHasta")),
                                     QStringLiteral("Fecha de Vencimiento"), &d1, &d2);
    if (aviso.isEmpty())
        aviso = cheques::leerRangoFechas(textoCampo(QStringLiteral("FechaCarga")), textoCampo(QStringLiteral("FechaCargaH")),
                                         QStringLiteral("Fecha de carga"), &d1, &d2);
    const auto rangoCodigos = [&](const char *desde, const char *hasta, const QString &rango) {
        return cheques::validarRangoCodigosDerecha(textoCampo(QString::fromLatin1(desde)),
                                                   textoCampo(QString::fromLatin1(hasta)), rango);
    };
    if (aviso.isEmpty())
        aviso = rangoCodigos("ClienteDesde", "ClienteHasta", QStringLiteral("Cliente"));
    if (aviso.isEmpty())
        aviso = rangoCodigos("DestinoDesde", "DestinoHasta", QStringLiteral("Cuenta Destino"));
    return aviso;
}

bool FrmValdrix::CmdAceptar(QString *error)
{
    // Defaults to one empty sort entry, meaning no sort.
    QStringList orden{QString()};
    VistaReporte = QStringLiteral("V_CHEQUESRECIBIDOS");

    QString razonSocial, cuit, inicio, ingresos, condicion, puntoVenta, domicilio;
    // The box at position 13 of the TxtFields array picks the company whose name heads the report.
    DatosEmpresa(cheques::textoCaja(m_txtFields.value(13)).trimmed(), razonSocial, cuit, inicio, ingresos, condicion,
                 puntoVenta, domicilio);

    const int tipo = tipoElegido();
    if (tipo == kTipoPropios)
        VistaReporte = QStringLiteral("V_CHEQUESFIRMADOS");
    // v refers to VistaReporte itself, so campo() uses whichever view is current when it is
    // called.
    const QString &v = VistaReporte;

    const QString excluir[] = {textoCampo(QStringLiteral("Excluir01")), textoCampo(QStringLiteral("Excluir02")),
                               textoCampo(QStringLiteral("Excluir03"))};
    const QString fechaDesde = textoCampo(QStringLiteral("FechaDesde"));
    const QString fechaHasta = textoCampo(QStringLiteral("FechaHasta"));
    const QString fechaCarga = textoCampo(QStringLiteral("FechaCarga"));
    const QString fechaCargaH = textoCampo(QStringLiteral("FechaCargaH"));
    const QString clienteDesde = textoCampo(QStringLiteral("ClienteDesde"));
    const QString clienteHasta = textoCampo(QStringLiteral("ClienteHasta"));
    const QString fechaHastaS = textoCampo(QStringLiteral("FechaHastaS"));
    const QString unegocio = textoCampo(QStringLiteral("Unegocio"));
    const QString destinoDesde = textoCampo(QStringLiteral("DestinoDesde"));
    const QString destinoHasta = textoCampo(QStringLiteral("DestinoHasta"));

    // With received cheques, campo("VENCIMIENTO") gives "{V_CHEQUESRECIBIDOS.VENCIMIENTO}".
    const auto campo = [&v](const char *columna) { return QStringLiteral("{%1.%2}").arg(v, QLatin1String(columna)); };
    if (tipo == kTipoSaldo) {
        // The view changes before campo() runs on the next line, so the field becomes
        // "{VT_CHEQUE_TERCERO_SALDO_FECHA.FHEGRESO}", with a fixed lower date.
        VistaReporte = QStringLiteral("VT_CHEQUE_TERCERO_SALDO_FECHA");
        RangosReporte = {{QStringLiteral("01/01/1900"), fechaHastaS, campo("FHEGRESO"), kTipoFecha, {}}};
    } else {
        // There are always five entries. The last stays empty unless a business unit is given, and
        // it then selects that single unit.
        RangosReporte = {{clienteDesde, clienteHasta, campo("CUENTAORIGEN"), kTipoTexto, {}},
                         {fechaDesde, fechaHasta, campo("VENCIMIENTO"), kTipoFecha, {}},
                         {fechaCarga, fechaCargaH, campo("FECHA"), kTipoFecha, {}},
                         {destinoDesde, destinoHasta, campo("CUENTADESTINO"), kTipoTexto, {}},
                         {}};
        if (!unegocio.isEmpty())
            RangosReporte[4] = {unegocio, unegocio, campo("UNEGOCIO"), kTipoTexto, {}};
    }

    // A date that is not one, or a range given backwards, stops the run with a message instead
    // of running a report that silently leaves rows out.
    QString mensaje = validarFiltros();
    QString formula;
    if (mensaje.isEmpty()) {
        // The report object writes the dates; the codes, stored in two forms, are written below.
        QList<RangoFiltro> fechas = RangosReporte;
        for (RangoFiltro &r : fechas)
            if (r.Tipo == kTipoTexto)
                r = {};
        gReporte.setOpcionFormulaA(true);
        gReporte.setOpcionFormulaB(true);
        gReporte.FormulaDeRangos(fechas, formula, mensaje);
    }
    if (!mensaje.isEmpty()) {
        ui::MsgBox(mensaje, ui::vbCritical, QString::fromUtf16(cheques::kTituloAviso));
        // Returns true so the caller's retry loop does not also open the error dialog.
        return true;
    }

    const auto agregar = [&formula](const QString &condicion) {
        // Empty conditions are skipped, and the others are joined with AND.
        if (!condicion.isEmpty())
            formula = formula.isEmpty() ? condicion : formula + QStringLiteral(" AND ") + condicion;
    };
    const QList<int> anchosCuentas =
        tipo == kTipoSaldo ? QList<int>() : cheques::anchosCodigos(cheques::TablaCodigos::Cuentas);
    if (tipo != kTipoSaldo) {
        agregar(cheques::condicionRangoCodigos(campo("CUENTAORIGEN"), clienteDesde, clienteHasta, anchosCuentas));
        agregar(cheques::condicionRangoCodigos(campo("CUENTADESTINO"), destinoDesde, destinoHasta, anchosCuentas));
        if (!unegocio.isEmpty())
            agregar(cheques::condicionCodigo(campo("UNEGOCIO"), unegocio,
                                             cheques::anchosCodigos(cheques::TablaCodigos::Unidades)));
        // Each of the three exclusion boxes adds its own condition on the destination account.
        for (const QString &cuenta : excluir)
            agregar(cheques::condicionSinCodigo(campo("CUENTADESTINO"), cuenta, anchosCuentas));
    }
    const QString parametros = QStringLiteral("Parametros = ")
                               + report::literalTexto(QStringLiteral("Fecha Vencimiento: %1-%2 Fecha de Carga: %3-%4 Cuenta: %5-%6")
                                                          .arg(fechaDesde, fechaHasta, fechaCarga, fechaCargaH,
                                                               clienteDesde, clienteHasta));
    const QString empresa = QStringLiteral("Empresa = ") + report::literalTexto(razonSocial);

    QString reporte;
    QString textoParametros = parametros;
    if (tipo == kTipoPropios || tipo == kTipoRecibidos) {
        const QRadioButton *elegido = nullptr;
        // The first checked sort option is used; its Tag names the column, e.g.
        // "+{V_CHEQUESRECIBIDOS.VENCIMIENTO}".
        for (const QRadioButton *b : m_optOrden)
            if (!elegido && b->isChecked())
                elegido = b;
        orden = {elegido ? QStringLiteral("+{%1.%2}").arg(v, elegido->property("Tag").toString()) : QString()};
    }
    if (tipo == kTipoPropios) {
        agregar(cheques::condicionCodigo(campo("CUENTA"), textoCampo(QStringLiteral("BANCO")), anchosCuentas));
        // Indexed by the position of the reconciliation option; the third option adds no
        // condition, so every cheque is kept.
        const QString conciliacion[] = {QStringLiteral("( not isnull(%1) )").arg(campo("FechaConc")),
                                        QStringLiteral("( isnull(%1))").arg(campo("FechaConc")), QString(),
                                        QStringLiteral("%1='1'").arg(campo("TJ_Autorizo"))};
        for (int i = 0; i < m_optConciliado.size(); ++i)
            if (m_optConciliado[i]->isChecked() && !conciliacion[i].isEmpty())
                agregar(conciliacion[i]);
        reporte = QStringLiteral("RP_CHEQUESEMITIDOS");
    } else if (tipo == kTipoRecibidos) {
        reporte = QStringLiteral("RP_CHEQUESRECIBIDOS");
    } else {
        // The balance report has no sort and no parameter line; the company name is still passed.
        orden = {QString()};
        textoParametros.clear();
        reporte = QStringLiteral("RP_CHEQUESTERCEROSSALDOS");
    }

    // The five formula values pass the parameter text fourth and the company name fifth.
    if (!gReporte.Ejecutar(reporte, orden, formula, CadenaConexionReportes,
                           {QString(), QString(), QString(), textoParametros, empresa}, {QString(), QString(), QString()})) {
        // The error text is stored only when the caller asked for it.
        if (error)
            *error = gReporte.UltimoError();
        return false;
    }
    // Only the balance report is handed on for sending.
    if (tipo == kTipoSaldo)
        entregarAlEnvio();
    return true;
}

void FrmValdrix::entregarAlEnvio()
{
    // Only a report that was really written is handed on.
    if (gReporte.Destino() != maker::Reporte::DestinoArchivo || !QFileInfo::exists(ArchivoReporteMail))
        return;
    const EnvioReporte envio{ArchivoReporteMail, windowTitle(), true};
    if (FrmEnviar) {
        FrmEnviar(envio);
        return;
    }
    ui::MsgBox(QStringLiteral("El envío por mensaje no está disponible en este programa. El reporte quedó guardado en %1")
                   .arg(ArchivoReporteMail),
               ui::vbInformation, QString::fromUtf16(cheques::kTituloAviso));
}

void FrmValdrix::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; Form_Unload then saves the window's state.
    event->accept();
    Form_Unload();
}

void FrmValdrix::Form_Unload()
{
    // Guards against running twice, so the state is saved and terminarPrograma is called only
    // once.
    if (m_descargada)
        return;
    m_descargada = true;
    maker::Funciones().GuardarEstadoFormulario(this, QString());
    hide();
    ui::terminarPrograma(0);
}
