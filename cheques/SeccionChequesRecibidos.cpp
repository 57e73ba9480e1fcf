/*
 * Builds the received-cheques section, made of a load button, a read-only grid over a
 * ModeloGrillaCheques and two coloured legends, and fills the grid from the filter boxes it is
 * given. CargarCheques checks the date and client ranges, builds one SQL filter and runs two
 * queries through gDll, one over V_CHEQUESENCARTERA and one over V_ChequesEntregados. For each
 * record, llenarFilas writes the last grid row, paints it with its query's legend colour and then
 * adds the next row. Bank descriptions and repeated value texts are cached only for one load. A
 * Null in a required field asks the operator whether to retry, ignore or stop.
 */
#include "cheques/SeccionChequesRecibidos.h"

#include "cheques/CamposEntrada.h"
#include "platform/maker/Formularios.h"
#include "cheques/FiltroCheques.h"
#include "cheques/ModeloGrillaCheques.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// One titled column: its model index, its header text, and its width as a count of 'X' characters
// in the window's font, where 0 hides the column.
struct ColumnaGrilla {
    int columna;
    const char *titulo;
    int anchoEnX;
};

// In the order the layout sets them; column 15 is neither titled nor sized.
constexpr ColumnaGrilla kColumnasGrilla[] = {
    {0, "cuenta", 12}, {1, "Descripción", 21}, {4, "Serie", 4}, {5, "Numero", 8},
    {6, "Vencimiento", 10}, {7, "Importe", 9}, {2, "Cod.Bco.", 6}, {3, "Banco", 16},
    {8, "Clearing", 6}, {9, "Fh.Carga", 10}, {10, "CuponNro", 0}, {11, "Cuotas", 0},
    {12, "Autorizacion", 0}, {13, "Observaciones", 0}, {14, "AuxCuentaOrigen", 0},
    {16, "Moneda", 0}, {17, "Cotizacion", 0},
};

constexpr int kErrorUsoDeNull = 94;

// Outcome of writing a required cell; Terminar makes llenarFilas return false, which ends the
// whole load.
enum class Celda { Escrita, Terminar };

// Text forms of the values that repeat from row to row (days, clearing hours), kept for one
// load: the regional conversion of a date is the costly part of a row.
class TextosRepetidos {
public:
    // Midnight dates and ints share one hash. A date keys as its Julian day times two (even) and
    // an int as twice its value plus one (odd), so day 2460000 keys 4920000 and the int 2460000
    // keys 4920001, and the two never meet. Dates with a time of day, and every other type, are
    // converted on each call and not cached.
    QString texto(const QVariant &valor)
    {
        qint64 clave = 0;
        if (valor.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = valor.toDateTime();
            if (dt.time() != QTime(0, 0))
                return vb::CStr(valor);
            clave = dt.date().toJulianDay() * 2;
        } else if (valor.typeId() == QMetaType::Int) {
            clave = qint64(valor.toInt()) * 2 + 1;
        } else {
            return vb::CStr(valor);
        }
        auto hallado = m_textos.constFind(clave);
        if (hallado == m_textos.constEnd())
            hallado = m_textos.insert(clave, vb::CStr(valor));
        return *hallado;
    }

private:
    QHash<qint64, QString> m_textos;
};

// A value that must not be Null to become a cell's text: a Null goes to the error dialog, where
// retry reads it again, ignore leaves the cell empty and any other answer ends the load.
Celda textoObligatorio(const QVariant &valor, QString *texto, TextosRepetidos &textos)
{
    const maker::Funciones f;
    while (valor.isNull() || !valor.isValid()) {
        const int r = f.MostrarError(kErrorUsoDeNull, QStringLiteral("Uso no válido de Null"),
                                     QStringLiteral("CargarCheques"));
        if (r == maker::Funciones::kIgnorar) {
            texto->clear();
            return Celda::Escrita;
        }
        if (r != maker::Funciones::kReintentar)
            return Celda::Terminar;
    }
    *texto = textos.texto(valor);
    return Celda::Escrita;
}

QLabel *leyenda(const QString &texto, qint32 colorVb, const QRect &donde, QWidget *padre)
{
    // This label's Window colour is what llenarFilas paints each row of its query with, so the
    // legend and those rows match.
    auto *l = new QLabel(texto, padre);
    l->setGeometry(donde);
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::colorVb(colorVb));
    l->setPalette(p);
    return l;
}

} // namespace

SeccionChequesRecibidos::SeccionChequesRecibidos(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    // The designed sizes 8295 and 2775 divided by 15 give a fixed 553 by 185.
    setFixedSize(8295 / 15, 2775 / 15);

    m_cmdCargarDatos = new QPushButton(QStringLiteral("&Cargar Datos >>>"), this);
    m_cmdCargarDatos->setObjectName(QStringLiteral("CmdCargarDatos"));
    m_cmdCargarDatos->setGeometry(ui::rectTwips(3120, 120, 1695, 255));

    m_modelo = new ModeloGrillaCheques(this);
    m_grilla = new QTableView(this);
    m_grilla->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grilla->setGeometry(ui::rectTwips(120, 480, 8055, 2175));
    m_grilla->setModel(m_modelo);
    // The grid only shows cheques: there is no editing and no selection.
    m_grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grilla->setSelectionMode(QAbstractItemView::NoSelection);
    // Row height follows the font: four more than its line height.
    m_grilla->verticalHeader()->setDefaultSectionSize(m_grilla->fontMetrics().height() + 4);
    m_grilla->setWordWrap(false);

    m_lblEnCartera = leyenda(QStringLiteral("En Cartera"), 0x00C0FFFF, ui::rectTwips(5040, 120, 975, 255), this);
    m_lblEnCartera->setObjectName(QStringLiteral("lblEnCartera"));
    m_lblEntregados = leyenda(QStringLiteral("Entregado"), 0x00C0FFC0, ui::rectTwips(6120, 120, 855, 255), this);
    m_lblEntregados->setObjectName(QStringLiteral("lblEntregados"));

    // As designed the section and its button are disabled; a window that offers the grid
    // enables them.
    m_cmdCargarDatos->setEnabled(false);
    setEnabled(false);

    InicializaGrids();
}

void SeccionChequesRecibidos::InicializaGridMP2(QTableView *MSFlexGrid2, QWidget *obj)
{
    auto *modelo = qobject_cast<ModeloGrillaCheques *>(MSFlexGrid2->model());
    // Two grid rows: the header and one empty row, which llenarFilas writes first.
    modelo->limpiar(2, kColumnas);
    const QFontMetrics medida(obj->font());
    QHeaderView *cabecera = MSFlexGrid2->horizontalHeader();
    // Every column is first shown again at the default width, so hidden columns and widths from an
    // earlier call do not carry over.
    for (int c = 0; c < kColumnas; ++c) {
        MSFlexGrid2->setColumnHidden(c, false);
        cabecera->resizeSection(c, cabecera->defaultSectionSize());
    }
    for (const ColumnaGrilla &c : kColumnasGrilla) {
        // A width of an empty run hides the column.
        if (c.anchoEnX == 0)
            MSFlexGrid2->setColumnHidden(c.columna, true);
        else
            MSFlexGrid2->setColumnWidth(c.columna, medida.horizontalAdvance(QString(c.anchoEnX, u'X')));
        modelo->setHeaderData(c.columna, Qt::Horizontal, QString::fromUtf8(c.titulo));
    }
}

void SeccionChequesRecibidos::InicializaGrids()
{
    // Widths are measured with the window's font, not the grid's.
    InicializaGridMP2(m_grilla, window());
}

// Splits at the first hyphen: " A-123 " gives serie A and numero 123, "A-1-2" gives A and 1-2, and
// "123" gives an empty serie and 123.
void SeccionChequesRecibidos::separarComprobante(const QString &comprobante, QString *serie, QString *numero)
{
    const QString t = comprobante.trimmed();
    const qsizetype guion = t.indexOf(u'-');
    *serie = guion < 0 ? QString() : t.left(guion);
    *numero = guion < 0 ? t : t.mid(guion + 1);
}

// Keyed by the trimmed id, but looked up in V_TA_BANCOS with the id as given. Because
// CargarCheques clears the cache before and after a load, each bank is queried at most once per
// load.
QString SeccionChequesRecibidos::descripcionBanco(const QString &idBanco)
{
    const QString clave = idBanco.trimmed();
    const auto hallado = m_bancos.constFind(clave);
    if (hallado != m_bancos.constEnd())
        return *hallado;
    const QVariant descripcion = gDll.DatosTabla(QStringLiteral("V_TA_BANCOS"), idBanco, QStringLiteral("DESCRIPCION"),
                                                 QStringLiteral("IDBANCO"), 8, QString(), true, false);
    // Empty: the connection could not be ensured; asked again for the next row.
    if (!descripcion.isValid())
        return QString();
    return m_bancos.insert(clave, descripcion.toString()).value();
}

void SeccionChequesRecibidos::PintarFila(int Fila, const QColor &QueColor)
{
    m_modelo->pintarFila(Fila, QueColor);
}

bool SeccionChequesRecibidos::llenarFilas(ado::Recordset &rs, QLabel *leyenda)
{
    // A closed recordset, or one with no records, adds nothing and lets the load go on.
    if (rs.State() == 0 || (rs.Bof() && rs.Eof()))
        return true;
    const maker::Funciones f;
    const ado::Fields &campos = rs.Fields();
    // Field positions are looked up by name once per recordset, so both queries must return these
    // names.
    const int cCuenta = campos.indexOf(QStringLiteral("CuentaOrigen"));
    const int cDetalle = campos.indexOf(QStringLiteral("Detalle"));
    const int cBanco = campos.indexOf(QStringLiteral("IdBanco"));
    const int cComprobante = campos.indexOf(QStringLiteral("NROCOMPROBANTEBANCARIO"));
    const int cVencimiento = campos.indexOf(QStringLiteral("vencimiento"));
    const int cImporte = campos.indexOf(QStringLiteral("Importe"));
    const int cClearing = campos.indexOf(QStringLiteral("Clearing"));
    const int cFecha = campos.indexOf(QStringLiteral("fecha"));
    auto valor = [&campos](int columna) { return ado::valorDelLenguaje(campos.Item(columna)); };

    QString texto;
    TextosRepetidos textos;
    // Room for the expected rows is made up front; reservarFilas ignores a count of zero or less.
    m_modelo->reservarFilas(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        // The row written is the empty last one, and agregarFila at the end adds the next empty
        // one, so after a full load the grid ends in a blank row.
        const int fila = m_modelo->Rows() - 1;
        QString serie, numero;
        separarComprobante(f.ValorSinNulo(valor(cComprobante)).toString(), &serie, &numero);
        const QString cuenta = f.ValorSinNulo(valor(cCuenta)).toString();
        m_modelo->setTextMatrix(fila, 0, cuenta);
        m_modelo->setTextMatrix(fila, 1, f.ValorSinNulo(valor(cDetalle)).toString().trimmed());
        const QVariant idBanco = valor(cBanco);
        // The bank id is required twice: here for the code column, and below for the description.
        if (textoObligatorio(idBanco, &texto, textos) == Celda::Terminar)
            return false;
        m_modelo->setTextMatrix(fila, 2, texto);
        m_modelo->setTextMatrix(fila, 4, serie);
        m_modelo->setTextMatrix(fila, 5, numero);
        // Importe, vencimiento and clearing are required and are checked in that order, so a Null
        // importe is asked about first.
        for (const auto &[columna, campo] : {std::pair{7, cImporte}, std::pair{6, cVencimiento}, std::pair{8, cClearing}}) {
            if (textoObligatorio(valor(campo), &texto, textos) == Celda::Terminar)
                return false;
            m_modelo->setTextMatrix(fila, columna, texto);
        }
        if (textoObligatorio(idBanco, &texto, textos) == Celda::Terminar)
            return false;
        // A Null id that the operator chose to ignore leaves the description empty instead of
        // querying for it.
        m_modelo->setTextMatrix(fila, 3, texto.isEmpty() && idBanco.isNull() ? QString() : descripcionBanco(texto));
        // Column 14, AuxCuentaOrigen, which the layout hides, repeats the account.
        m_modelo->setTextMatrix(fila, 14, cuenta);
        if (textoObligatorio(valor(cFecha), &texto, textos) == Celda::Terminar)
            return false;
        m_modelo->setTextMatrix(fila, 9, texto);
        // The colour is read from the legend at every row.
        PintarFila(fila, leyenda->palette().color(QPalette::Window));
        // The next row is added only after this row is complete.
        m_modelo->agregarFila();
    }
    return true;
}

void SeccionChequesRecibidos::CargarCheques(const QList<QWidget *> &TxtFields)
{
    // The grid is emptied first, so a refused filter still leaves it empty.
    InicializaGrids();
    auto caja = [&TxtFields](const char *dataField) {
        // A box missing from TxtFields reads as empty, the same as a blank filter.
        const int i = maker::Formularios().IndicePorDataField(QString::fromLatin1(dataField), TxtFields);
        return i < 0 ? QString() : cheques::textoCaja(TxtFields[i]).trimmed();
    };
    const QString clienteDesde = caja("ClienteDesde");
    const QString clienteHasta = caja("ClienteHasta");
    QDate vencDesde, vencHasta, cargaDesde, cargaHasta;
    // Checks stop at the first complaint: vencimiento, then carga, then the client codes, and only
    // that one message is shown.
    QString aviso = cheques::leerRangoFechas(caja("FechaDesde"), caja("FechaHasta"),
                                             QStringLiteral("Fecha de Vencimiento"), &vencDesde, &vencHasta);
    if (aviso.isEmpty())
        aviso = cheques::leerRangoFechas(caja("FechaCarga"), caja("FechaCargaH"), QStringLiteral("Fecha de carga"),
                                         &cargaDesde, &cargaHasta);
    if (aviso.isEmpty())
        aviso = cheques::validarRangoCodigos(clienteDesde, clienteHasta, QStringLiteral("Cliente"));
    if (!aviso.isEmpty()) {
        ui::MsgBox(aviso, ui::vbExclamation, QString::fromUtf16(cheques::kTituloAviso));
        return;
    }

    QString filtro;
    auto agregar = [&filtro](const QString &condicion) {
        // Joins conditions with AND; a vencimiento from-date and a client up-to value give "
        // VENCIMIENTO >= <date> AND  CUENTAORIGEN <= <value>".
        if (!filtro.trimmed().isEmpty())
            filtro += QStringLiteral(" AND ");
        filtro += condicion;
    };
    auto fecha = [&agregar](const char *columna, const char *op, const QDate &d) {
        // A date that the range check left invalid adds no condition.
        if (d.isValid())
            agregar(QStringLiteral(" %1 %2 %3").arg(QLatin1String(columna), QLatin1String(op), gDll.FechaSQL(d)));
    };
    fecha("VENCIMIENTO", ">=", vencDesde);
    fecha("VENCIMIENTO", "<=", vencHasta);
    fecha("fecha", ">=", cargaDesde);
    fecha("fecha", "<=", cargaHasta);
    if (!clienteDesde.isEmpty())
        agregar(QStringLiteral(" CUENTAORIGEN >= ") + gDll.SQLValue(clienteDesde, QStringLiteral("'")).toString());
    if (!clienteHasta.isEmpty())
        agregar(QStringLiteral(" CUENTAORIGEN <= ") + gDll.SQLValue(clienteHasta, QStringLiteral("'")).toString());

    // The portfolio query gets WHERE only when there is a filter. The delivered query always has
    // its own WHERE (accounts whose TipoVista is not bc) and appends the filter with AND.
    const QString donde = filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro;
    const QString enCartera = QStringLiteral("SELECT * FROM V_CHEQUESENCARTERA ") + donde + QStringLiteral(" ORDER BY CUENTAORIGEN");
    const QString entregados =
        QStringLiteral("SELECT V_ChequesEntregados.*, MA_CUENTAS.TipoVista AS TV ")
        + QStringLiteral(" FROM V_ChequesEntregados INNER JOIN  MA_CUENTAS ON  V_ChequesEntregados.Cuenta = MA_CUENTAS.CODIGO ")
        + QStringLiteral(" WHERE (MA_CUENTAS.TipoVista <> N'bc') ")
        + (filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro) + QStringLiteral(" ORDER BY CUENTAORIGEN");

    // Bank names are cached only for this load, and the model sends no per-row signals until
    // terminarCarga.
    m_bancos.clear();
    m_modelo->comenzarCarga();
    ado::Recordset rs;
    // Portfolio cheques come first, then delivered ones, each sorted by CUENTAORIGEN within its
    // own query and painted with its own legend's colour. The one recordset object is reused and
    // closed after each query.
    for (const auto &[sentencia, estado] : {std::pair{enCartera, m_lblEnCartera}, std::pair{entregados, m_lblEntregados}}) {
        // A statement that fails has been reported by the database object; the load goes on.
        gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
        const bool seguir = llenarFilas(rs, estado);
        gDll.CierraRecordset(rs);
        // Stopping at the dialog skips the remaining query, but terminarCarga still runs, so the
        // rows already loaded are shown.
        if (!seguir)
            break;
    }
    m_modelo->terminarCarga();
    m_bancos.clear();
}
