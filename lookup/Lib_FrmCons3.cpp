/*
 * Runs a lookup statement in a modal window, fills a sortable list with its rows, and lets the
 * operator pick one row or tick several. Form_Load does the core work. It takes the table name
 * after FROM, opens the statement on the main or second connection, builds columns and search
 * boxes (Encolumnar) and reads rows (Leer). It then reapplies the sort and saved widths, and
 * CalcularAncho sizes the panel and the window. Typing in a search box selects the first row whose
 * column starts with the text. F5 rewrites Sql with a LIKE condition and reloads; Nueva Busqueda
 * returns to SqlOriginal. Aceptar fills Valores and ValorDevuelto, which the caller reads after
 * the modal call; cancel empties them.
 */
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/CodigosVB.h"

#include "core/config/Configuracion.h"
#include "core/config/MenuExes.h"
#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "lookup/AnchosConsulta.h"
#include "lookup/TextoConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr int kColorFoco = 0xFFFF00; // blue-green-red: cyan
constexpr int kErrObjetoCerrado = 3704; // the recordset is closed
const QString kTitulo = QStringLiteral("Consulta...");

// Converts twips to pixels, rounded to the nearest pixel; the layout code keeps its sizes in
// twips.
int px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPorPixel));
}

// Rows compare their texts in the database's text order, so a heading sort and an ORDER BY agree.
class FilaConsulta : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares on the column the list is currently sorted by, or column 0 when the row is not in a
    // list.
    bool operator<(const QTreeWidgetItem &otra) const override
    {
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        return ado::compareSqlServerText(text(col), otra.text(col)) < 0;
    }
};

bool contieneSinCaso(const QString &texto, const QString &buscado)
{
    return texto.contains(buscado, Qt::CaseInsensitive);
}

} // namespace

Lib_FrmCons3::Lib_FrmCons3(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(kTitulo);
    setSizeGripEnabled(true);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; }"));
    CmdNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
    CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
    CmdNuevo->setAutoDefault(false);

    // The list lives inside picFields. Its own horizontal bar is off because HScroll1 scrolls by
    // moving the whole panel, search boxes included.
    ListView1 = new QTreeWidget(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsClickable(true);
    ListView1->installEventFilter(this);
    // At least one search box exists before any query, so box 0 can be sized and focused even when
    // a pick list runs no query.
    crearCaja(0);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    // As the default button, Aceptar takes Enter in the dialog; the other buttons are non-default
    // so they never do.
    CmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdNueva->setAutoDefault(false);
    CmdTodos = new QPushButton(QStringLiteral("&Marcar"), Frame1);
    CmdTodos->setObjectName(QStringLiteral("CmdTodos"));
    CmdTodos->setAutoDefault(false);
    Frame1->setFixedHeight(40);

    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3::CmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3::cmdCancelar_Click);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3::CmdNueva_Click);
    connect(CmdNuevo, &QPushButton::clicked, this, &Lib_FrmCons3::CmdNuevo_Click);
    connect(CmdTodos, &QPushButton::clicked, this, &Lib_FrmCons3::CmdTodos_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &Lib_FrmCons3::ListView1_ColumnClick);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *, int) { CmdAceptar_Click(); });
    // Moving the panel left by the bar's value scrolls columns and boxes together.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int valor) { picFields->move(-valor, picFields->y()); });

    resize(640, 420);
}

// The m_cerrada flag keeps Form_Unload, and therefore the saving of column widths, to a single
// run.
Lib_FrmCons3::~Lib_FrmCons3()
{
    if (!m_cerrada)
        Form_Unload();
}

QComboBox *Lib_FrmCons3::cajaBusqueda(int indice) const
{
    // value gives null for an index past the last box.
    return CmbSearch.value(indice);
}

// Creates every missing box up to the index, chains the tab order, and wires each box's text
// changes to CmbSearch_Change with its index. Boxes are never destroyed; Encolumnar only hides the
// extra ones.
QComboBox *Lib_FrmCons3::crearCaja(int indice)
{
    while (CmbSearch.size() <= indice) {
        const int i = int(CmbSearch.size());
        auto *caja = new QComboBox(picFields);
        caja->setObjectName(QStringLiteral("CmbSearch%1").arg(i));
        caja->setEditable(true);
        caja->setInsertPolicy(QComboBox::NoInsert);
        caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
        caja->installEventFilter(this);
        caja->lineEdit()->installEventFilter(this);
        connect(caja, &QComboBox::editTextChanged, this, [this, i](const QString &) {
            CmbSearch_Change(i);
        });
        if (i > 0)
            QWidget::setTabOrder(CmbSearch.at(i - 1), caja);
        CmbSearch.append(caja);
    }
    return CmbSearch.at(indice);
}

DB_Dll &Lib_FrmCons3::baseConsulta()
{
    // UsarUDBC selects the second connection; Form_Unload sets it back to false, so each window
    // that wants the second connection must set it again.
    if (!UsarUDBC)
        return gDll;
    // The second connection opens on first use with the main connection's parameters.
    if (!gDllConsultas.gOpenFlag) {
        gDllConsultas.gServidor = gDll.gServidor;
        gDllConsultas.gDBName = gDll.gDBName;
        gDllConsultas.gUsuario = gDll.gUsuario;
        gDllConsultas.gUserPassWord = gDll.gUserPassWord;
        gDllConsultas.gProveedor = gDll.gProveedor;
        gDllConsultas.OpenServerADODB(false, 3, gDll.gConnString, false, true);
    }
    return gDllConsultas;
}

// The query runs only on the first show; every show re-lays out the widgets.
void Lib_FrmCons3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
        if (!CmbSearch.isEmpty())
            CmbSearch.at(0)->setFocus();
    }
    Form_Resize();
}

void Lib_FrmCons3::Form_Load()
{
    // Setting m_cargada here also covers callers that run Form_Load before showing the window, so
    // showEvent will not load a second time.
    m_cargada = true;
    EsConsultaArticulos = contieneSinCaso(Sql, QStringLiteral("articulos"));
    Valores.clear();
    Cantidades.clear();
    ListView1->clear();
    QFont fuente = ListView1->font();
    fuente.setBold(true);
    fuente.setPointSize(10);
    ListView1->setFont(fuente);
    CmdTodos->setVisible(CheckBoxes);

    // An empty statement leaves an empty list with no columns; pick lists then add their own rows.
    if (Sql.trimmed().isEmpty()) {
        return;
    }
    // The trailing blank guarantees that a blank follows the table name. Each reload appends one
    // more blank to Sql.
    Sql += QLatin1Char(' ');
    // The text after the first "from" and its blank, up to the next blank, is the table. For
    // "SELECT TOP 50 a FROM V_TA_Unidad with(nolock) ORDER BY a" the table is V_TA_Unidad; it keys
    // the saved widths and the Nuevo button.
    const int desde = Sql.indexOf(QStringLiteral("from"), 0, Qt::CaseInsensitive);
    if (desde >= 0) {
        int blanco = Sql.indexOf(QLatin1Char(' '), desde + 5);
        if (blanco < 0)
            blanco = int(Sql.size());
        TablaConsulta = Sql.mid(desde + 5, blanco - (desde + 5)).trimmed();
    } else {
        TablaConsulta.clear();
    }
    // SqlOriginal keeps only the first statement and is what Nueva Busqueda returns to; SqlBase
    // follows every reload.
    if (SqlOriginal.isEmpty())
        SqlOriginal = Sql;
    SqlBase = Sql;

    DB_Dll &db = baseConsulta();
    ado::Recordset rs;
    // Sql comes back as the database object ran it; SqlOriginal and SqlBase keep it as given.
    for (;;) {
        db.AbrirRecordset(Sql, rs, nullptr, 0, 1, -1, true);
        if (rs.State() == ado::adStateOpen)
            break;
        const ado::Error &motivo = rs.LastError();
        const ErrorInfo error{motivo.Number != 0 ? motivo.Number : kErrObjetoCerrado,
                              motivo.Description.isEmpty() ? QStringLiteral("No se pudo abrir la consulta ") + Sql
                                                           : motivo.Description,
                              objectName()};
        const int respuesta = RegistraError(error, BotonesErrorPorDefecto, QStringLiteral("FORM_LOAD"));
        if (respuesta == ui::vbRetry)
            continue;
        if (respuesta != ui::vbIgnore)
            return;
        break;
    }
    if (rs.State() == ado::adStateOpen) {
        // rsConsulta points at the local recordset only while Encolumnar and Leer run; it is null
        // at all other times.
        rsConsulta = &rs;
        Encolumnar();
        Leer();
        rsConsulta = nullptr;
    }
    // Sort key and order belong to the list and outlive a re-query: a list that sorts itself
    // shows the reloaded rows in the operator's last order.
    m_listaOrdenada = OrdenarPorLwv;
    ordenarLista();
    // The list opens on its first row, current and selected: Enter, or Down from a search box
    // and Enter, takes that row. A search that finds a row moves the selection from here.
    if (QTreeWidgetItem *primera = ListView1->topLevelItem(0)) {
        ListView1->setCurrentItem(primera);
        primera->setSelected(true);
    }
    // Typing the initial filter into box 0 fires CmbSearch_Change, which moves the selection to
    // the first matching row.
    if (!FiltroInicial.trimmed().isEmpty() && !CmbSearch.isEmpty())
        CmbSearch.at(0)->setEditText(FiltroInicial);
    if (rs.State() == ado::adStateOpen)
        db.CierraRecordset(rs);
    // Saved widths override the computed ones before CalcularAncho sizes the boxes and the window
    // from them.
    CargarAnchos();
    CalcularAncho();
}

// A column's width in characters is its declared size, or 12 for currency and numeric columns,
// capped at 60, with 60 also used when no size is declared. With "@10", non-article lookups add 10
// after the cap: a varchar(8) column becomes 18 X's wide.
void Lib_FrmCons3::Encolumnar()
{
    if (!rsConsulta)
        return;
    ListView1->setColumnCount(0);
    ListView1->setHeaderLabels({});
    const bool articulos = contieneSinCaso(Sql, QStringLiteral("V_MA_ARTICULOS"))
                           || contieneSinCaso(Sql, QStringLiteral("STK_MA_ARTICULOS"));
    const bool ancho10 = ValoresDefault.compare(QStringLiteral("@10"), Qt::CaseInsensitive) == 0;
    const ado::Fields &campos = rsConsulta->Fields();
    const int n = campos.Count();
    QStringList titulos;
    QList<int> anchos;
    for (int g = 0; g < n; ++g) {
        const ado::Field campo = campos.Item(g);
        int x = campo.DefinedSize();
        if (campo.Type() == ado::adCurrency || campo.Type() == ado::adNumeric)
            x = 12;
        QComboBox *caja = crearCaja(g);
        caja->setProperty("Tag", campo.Name());
        caja->setVisible(true);
        if (x >= 60)
            x = 60;
        // Text columns without a declared length (the embedded engine) get the widest width.
        if (x <= 0)
            x = 60;
        QString titulo = campo.Name();
        if (articulos) {
            const QString nombre = campo.Name().toUpper();
            // In article lookups, PRECIO1 to PRECIO8 take their heading from NOM_PCLASE1 to
            // NOM_PCLASE8. Header-name lookups such as IndiceColumna then see the configured
            // heading, not the field name.
            if (nombre.size() == 7 && nombre.startsWith(QStringLiteral("PRECIO"))
                && nombre.at(6) >= QLatin1Char('1') && nombre.at(6) <= QLatin1Char('8')) {
                titulo = Cfg(QStringLiteral("NOM_PCLASE") + nombre.at(6));
            }
        } else if (ancho10) {
            x += 10;
        }
        titulos.append(titulo);
        anchos.append(QFontMetrics(font()).horizontalAdvance(QString(x, QLatin1Char('X'))));
    }
    // Boxes left over from a wider earlier query are hidden, not removed.
    for (int g = n; g < CmbSearch.size(); ++g)
        CmbSearch.at(g)->setVisible(false);
    ListView1->setColumnCount(n);
    ListView1->setHeaderLabels(titulos);
    for (int g = 0; g < n; ++g)
        ListView1->setColumnWidth(g, anchos.at(g));
}

void Lib_FrmCons3::Leer()
{
    // An empty recordset adds no rows.
    if (!rsConsulta || rsConsulta->Bof())
        return;
    ado::Recordset &rs = *rsConsulta;
    const ado::Fields &campos = rs.Fields();
    const int n = campos.Count();
    const int colPunto = campos.indexOf(QStringLiteral("PUNTOPEDIDO"));
    const int colStock = campos.indexOf(QStringLiteral("Stock"));
    const int colDevuelto = CampoDevuelto.isEmpty() ? -1 : campos.indexOf(CampoDevuelto);
    const bool colorear = esSi(MuestraStock);

    // Whole values, not containment: "3" must not check the row of "13".
    QStringList marcados;
    if (CheckBoxes) {
        for (const QString &v : ValoresDefault.split(QLatin1Char(',')))
            marcados.append(v.trimmed());
    }

    QList<QTreeWidgetItem *> filas;
    while (!rs.Eof()) {
        QVariant color;
        // The stock level depends on the reorder point p and the stock s. For example, p=0,s=5
        // gives level 1; p=10,s=15 gives level 2; p=10,s=4 gives level 3; p=10,s=10 or p=0,s=0
        // gives level 4.
        if (EsConsultaArticulos && colPunto >= 0 && colStock >= 0) {
            const double p = numeroDeCampo(campos.Item(colPunto).Value());
            const double s = numeroDeCampo(campos.Item(colStock).Value());
            if (p == 0 && s > 0)
                color = StkNivel1;
            else if (p > 0 && s > p)
                color = StkNivel2;
            else if (p > 0 && s < p)
                color = StkNivel3;
            else
                color = StkNivel4;
        }
        auto *fila = new FilaConsulta();
        // Only column 0 is trimmed; the other columns keep the database text as it comes.
        fila->setText(0, vb::CStr(campos.Item(0).Value()).trimmed());
        if (CheckBoxes) {
            fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
            bool marcar = false;
            if (colDevuelto >= 0) {
                const QString valor = vb::CStr(campos.Item(colDevuelto).Value()).trimmed();
                for (const QString &m : marcados) {
                    if (!m.isEmpty() && m.compare(valor, Qt::CaseInsensitive) == 0)
                        marcar = true;
                }
            }
            fila->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
        }
        for (int i = 1; i < n; ++i)
            fila->setText(i, vb::CStr(campos.Item(i).Value()));
        // Colour and bold are applied only when stock display is switched on and the level value
        // is not blank.
        if (colorear && EsConsultaArticulos && !color.toString().trimmed().isEmpty()) {
            const QColor c = ui::colorVb(static_cast<qint64>(numeroDeCampo(color)));
            QFont negrita = ListView1->font();
            negrita.setBold(true);
            for (int i = 0; i < n; ++i) {
                fila->setForeground(i, c);
                fila->setFont(i, negrita);
            }
        }
        filas.append(fila);
        rs.MoveNext();
    }
    // Rows are collected first and added in one call.
    ListView1->addTopLevelItems(filas);
}

double Lib_FrmCons3::anchoColumnas() const
{
    double total = 0;
    for (int i = 0; i < ListView1->columnCount(); ++i)
        total += ListView1->columnWidth(i) * kTwipsPorPixel;
    return total;
}

QTreeWidgetItem *Lib_FrmCons3::agregarFila()
{
    return new FilaConsulta(ListView1);
}

void Lib_FrmCons3::AnchoDeOpciones(qsizetype largo)
{
    // Allows 120 twips per character, capped at the screen width: 20 characters give 2400 twips.
    const double ancho = largo * 120.0;
    const double anchoPantalla = anchoPantallaTwips();
    resize(px(ancho < anchoPantalla ? ancho : anchoPantalla), height());
}

double Lib_FrmCons3::anchoPantallaTwips() const
{
    const QScreen *pantalla = screen();
    return (pantalla ? pantalla->availableGeometry().width() : 1024) * kTwipsPorPixel;
}

// Each stored widths line is applied in turn, later ones overriding earlier ones. Only columns
// that exist both in the list and in the line change.
void Lib_FrmCons3::CargarAnchos()
{
    // The stock articles share the articles' widths line, and their name, only when a
    // widths file exists; without one the table keeps its own name.
    if (!QFileInfo::exists(rutaAnchosConsulta()))
        return;
    if (TablaConsulta.compare(QStringLiteral("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
        TablaConsulta = QStringLiteral("VT_MA_ARTICULOS");
    for (const QString &texto : LeerAnchosConsulta(TablaConsulta)) {
        const QList<double> anchos = anchosDeTexto(texto);
        for (int i = 0; i < ListView1->columnCount() && i < anchos.size(); ++i)
            ListView1->setColumnWidth(i, px(anchos.at(i)));
    }
}

void Lib_FrmCons3::CalcularAncho()
{
    const int n = ListView1->columnCount();
    for (int i = 0; i < n && i < CmbSearch.size(); ++i) {
        QComboBox *caja = CmbSearch.at(i);
        // Each box sits over its column's header and is 50 twips narrower, but never narrower than
        // 8 pixels.
        caja->move(ListView1->x() + ListView1->header()->sectionPosition(i), caja->y());
        caja->resize(std::max(8, ListView1->columnWidth(i) - px(50)), caja->height());
    }
    const double total = anchoColumnas();
    // The list and the panel are the column total plus 360 twips. The scroll range is 60% of the
    // panel plus 480 twips, or 32700 for very wide panels.
    const int anchoLista = px(total + 360);
    ListView1->resize(anchoLista, ListView1->height());
    const double panel = std::nearbyint(total) + 360;
    picFields->resize(px(panel), picFields->height());
    const double maximo = panel > 32700 ? 32700 : std::nearbyint((panel + 480) * 0.6);
    HScroll1->setMaximum(px(maximo));
    const double anchoPantalla = anchoPantallaTwips();
    // The window is the columns plus 640 twips when they fit with 720 twips to spare; otherwise it
    // is the screen width less 480 twips. Columns totalling 6000 twips on a 19200-twip screen give
    // a 6280-twip window.
    const double anchoVentana = (total + 360) + 360 < anchoPantalla ? (total + 360) + 280
                                                                    : anchoPantalla - 480;
    ensancharEnPantalla(px(anchoVentana));
    Form_Resize();
}

void Lib_FrmCons3::ensancharEnPantalla(int ancho)
{
    // The window was placed at its design size before the columns widened it: it grows about
    // its centre and is then pulled back onto the screen, so no button or column is off it.
    const QRect antes = frameGeometry();
    resize(ancho, height());
    const QScreen *pantalla = screen();
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    const QRect marco = frameGeometry();
    int x = antes.center().x() - marco.width() / 2;
    int y = marco.y();
    x = std::max(libre.left(), std::min(x, libre.right() + 1 - marco.width()));
    y = std::max(libre.top(), std::min(y, libre.bottom() + 1 - marco.height()));
    move(x, y);
}

void Lib_FrmCons3::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void Lib_FrmCons3::Form_Resize()
{
    // The heading and Nuevo share the top row, Frame1 holds the buttons at the bottom, and the
    // scroll bar sits just above it. The panel fills the rest, with the boxes on its first row and
    // the list under them.
    const int alto = height();
    const int ancho = width();
    const int altoMarco = Frame1->height();
    const int altoBarra = HScroll1->sizeHint().height();
    const int altoFila = CmbSearch.isEmpty() ? 24 : CmbSearch.at(0)->sizeHint().height();
    const int anchoNuevo = CmdNuevo->sizeHint().width();
    CmdNuevo->setGeometry(ancho - anchoNuevo, 0, anchoNuevo, altoFila);
    Label1->setGeometry(0, 0, ancho - anchoNuevo, altoFila);
    Frame1->setGeometry(0, alto - altoMarco, ancho, altoMarco);
    HScroll1->setGeometry(0, alto - altoMarco - altoBarra, ancho, altoBarra);
    // The list is never narrower than the window, so a few narrow columns still fill it.
    const int anchoLista = std::max(ListView1->width(), ancho);
    picFields->setGeometry(picFields->x(), altoFila, anchoLista,
                           alto - altoMarco - altoBarra - altoFila);
    for (QComboBox *caja : std::as_const(CmbSearch))
        caja->move(caja->x(), 0);
    ListView1->setGeometry(0, altoFila, anchoLista, std::max(40, picFields->height() - altoFila));

    // The button row, as the suite lays it out: accept at the left, cancel in the middle,
    // new search at the right; a narrow window halves the buttons.
    const int altoBoton = CmdAceptar->sizeHint().height();
    const int y = (altoMarco - altoBoton) / 2;
    const int anchoBoton = std::max(CmdNueva->sizeHint().width(), 90);
    CmdAceptar->setGeometry(px(100), y, anchoBoton, altoBoton);
    cmdCancelar->setGeometry((ancho - anchoBoton) / 2, y, anchoBoton, altoBoton);
    CmdNueva->setGeometry(ancho - anchoBoton - px(150), y, anchoBoton, altoBoton);
    CmdTodos->setGeometry(CmdAceptar->geometry().right() + 8, y, anchoBoton, altoBoton);
    // A hidden Nueva Busqueda marks a pick list. If two buttons plus 400 twips exceed the width,
    // accept and cancel split the row; otherwise cancel takes the new-search place. Marcar is
    // hidden in either case.
    if (CmdNueva->isHidden()) {
        if (2 * anchoBoton + px(400) > ancho) {
            const int mitad = std::max(40, (ancho - px(100) - px(150) - 8) / 2);
            CmdAceptar->setGeometry(px(100), y, mitad, altoBoton);
            cmdCancelar->setGeometry(ancho - mitad - px(150), y, mitad, altoBoton);
        } else {
            cmdCancelar->move(CmdNueva->x(), y);
        }
        CmdTodos->setVisible(false);
    }
}

void Lib_FrmCons3::GuardarAnchos()
{
    // Widths are saved in twips, under TablaConsulta, only when GrabarCfg allows it; a failed
    // write shows a message naming the file.
    if (!GrabarCfg)
        return;
    QString anchos;
    for (int i = 0; i < ListView1->columnCount(); ++i)
        anchos += textoDeAncho(ListView1->columnWidth(i) * kTwipsPorPixel);
    if (!GrabaAnchosConsulta(TablaConsulta, anchos))
        ui::MsgBox(QStringLiteral("No se pudo grabar el archivo de anchos de columnas ")
                       + rutaAnchosConsulta(),
                   ui::vbCritical, QStringLiteral("Aviso al Operador"));
}

void Lib_FrmCons3::Form_Unload()
{
    m_cerrada = true;
    // Clearing UsarUDBC makes the next window use the main connection unless it is set again.
    UsarUDBC = false;
    GuardarAnchos();
    ListView1->clear();
}

// Returns the 1-based row whose trimmed cell starts with the text, ignoring case, or 0 when no row
// matches: "ab" finds "Abc". An empty text matches the first row, and a column of 0 or less
// searches column 0.
int Lib_FrmCons3::Busqueda(int Clave, const QString &QueValor) const
{
    const QString buscado = QueValor.trimmed();
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
        const QString celda = ListView1->topLevelItem(r)->text(Clave > 0 ? Clave : 0).trimmed();
        if (celda.left(buscado.size()).compare(buscado, Qt::CaseInsensitive) == 0)
            return r + 1;
    }
    return 0;
}

// Matches header texts, trimmed and without case, and returns a 1-based index, or 0 when no header
// matches.
int Lib_FrmCons3::IndiceColumna(const QString &Columna) const
{
    const QTreeWidgetItem *cabecera = ListView1->headerItem();
    for (int i = 0; i < ListView1->columnCount(); ++i) {
        if (cabecera->text(i).trimmed().compare(Columna.trimmed(), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

void Lib_FrmCons3::CmbSearch_Change(int indice)
{
    const int r = Busqueda(indice, CmbSearch.at(indice)->currentText().trimmed());
    // When nothing matches, the previous selection stays.
    if (r == 0)
        return;
    QTreeWidgetItem *fila = ListView1->topLevelItem(r - 1);
    ListView1->setCurrentItem(fila);
    fila->setSelected(true);
    ListView1->scrollToItem(fila);
}

void Lib_FrmCons3::busquedaF5(int indice)
{
    QComboBox *caja = CmbSearch.at(indice);
    SqlCola.clear();
    // The statement is split into a base and an ORDER tail; a GROUP BY clause, when present,
    // replaces that tail so the new condition goes before it.
    partirEnOrden(Sql, &SqlBase, &SqlCola);
    const int grupo = Sql.indexOf(QStringLiteral("group by"), 0, Qt::CaseInsensitive);
    if (grupo >= 0) {
        const QString g = Sql.mid(grupo);
        if (!g.trimmed().isEmpty())
            SqlCola = g;
        SqlBase = Sql.left(grupo);
    }
    QString prefijo;
    // Article tables get their column qualified, so a name shared with a joined table is not
    // ambiguous.
    if (contieneSinCaso(SqlBase, QStringLiteral("stk_ma_articulos.")))
        prefijo = QStringLiteral("stk_ma_articulos.");
    if (contieneSinCaso(SqlBase, QStringLiteral("v_ma_articulos.")))
        prefijo = QStringLiteral("v_ma_articulos.");
    // The condition is joined with AND when the statement already has "where" anywhere, so a
    // second F5 narrows the first one.
    const QString union_ = contieneSinCaso(Sql, QStringLiteral("where")) ? QStringLiteral(" and ")
                                                                         : QStringLiteral(" where ");
    const QString columna = caja->property("Tag").toString();
    // The operator's text is a literal: apostrophes doubled, wildcards escaped; only the
    // blanks (or asterisks) become wildcards, as the search promises.
    bool escapado = false;
    QString patron = textoLikeSeguro(caja->currentText(), &escapado);
    // With LIKE search the text may match anywhere and each blank matches any run: "ROJO GRANDE"
    // gives like '%ROJO%GRANDE%'. Otherwise the text must start the value, and * is the wildcard:
    // "ROJ*GR" gives like 'ROJ%GR%'.
    if (CfgUsaConsultaLIKE) {
        patron.replace(QLatin1Char(' '), QLatin1Char('%'));
        Sql = SqlBase + union_ + prefijo + columna + QStringLiteral(" like '%") + patron
              + QStringLiteral("%'") + clausulaEscape(escapado) + QLatin1Char(' ') + SqlCola;
    } else {
        caja->setEditText(caja->currentText().replace(QLatin1Char('*'), QLatin1Char('%')));
        patron.replace(QLatin1Char('*'), QLatin1Char('%'));
        Sql = SqlBase + union_ + prefijo + columna + QStringLiteral(" like '") + patron
              + QStringLiteral("%'") + clausulaEscape(escapado) + QLatin1Char(' ') + SqlCola;
    }
    caja->setEditText(QString());
    // The narrowed statement becomes the new base; only Nueva Busqueda returns to the original.
    SqlBase = Sql;
    Form_Load();
}

bool Lib_FrmCons3::CmbSearch_KeyDown(int indice, int keyCode)
{
    // F5 runs the search on this box's column. The other four codes move the focus to the list.
    // True tells the event filter that the key was used.
    if (keyCode == 116) {
        busquedaF5(indice);
        return true;
    }
    if (keyCode == 40 || keyCode == 38 || keyCode == 34 || keyCode == 33) {
        ListView1->setFocus();
        return true;
    }
    return false;
}

void Lib_FrmCons3::CmdNueva_Click()
{
    Sql = SqlOriginal;
    Form_Load();
    if (!CmbSearch.isEmpty())
        CmbSearch.at(0)->setFocus();
}

void Lib_FrmCons3::ordenarLista()
{
    // The list sorts only when sorting is on and the key column still exists, because a reload can
    // bring fewer columns.
    if (m_listaOrdenada && m_claveOrden < ListView1->columnCount())
        ListView1->sortItems(m_claveOrden, m_orden);
}

void Lib_FrmCons3::ListView1_ColumnClick(int columna)
{
    m_listaOrdenada = true;
    m_claveOrden = columna;
    // Each heading click flips the order, even when the column changes.
    m_orden = m_orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenarLista();
    const QString titulo = ListView1->headerItem()->text(columna);
    // Date headings also reload the rows in the database's own order for that column.
    if (contieneSinCaso(titulo, QStringLiteral("fecha"))
        || contieneSinCaso(titulo, QStringLiteral("VENCIMIENTO")))
        OrdenarPorFecha(titulo);
}

void Lib_FrmCons3::OrdenarPorFecha(const QString &Cual)
{
    // Sql and SqlBase are restored after the reload, so later searches do not carry this ORDER BY.
    // OrdenarPorLwv stays false, so later reloads keep the database order.
    const QString sql = Sql;
    const QString base = SqlBase;
    // A statement that already has an order is only reloaded, keeping the list's sort setting.
    if (!contieneSinCaso(Sql, QStringLiteral("order"))) {
        m_listaOrdenada = false;
        m_claveOrden = 0;
        OrdenarPorLwv = false;
        Sql += QStringLiteral(" order by ") + Cual;
        if (Cual.compare(QStringLiteral("fechahorafinromaneo"), Qt::CaseInsensitive) == 0)
            Sql += QStringLiteral(" desc ");
    }
    Form_Load();
    Sql = sql;
    SqlBase = base;
}

QString Lib_FrmCons3::valorColumna(QTreeWidgetItem *fila, const QString &columna,
                                   const QString &previo) const
{
    // A column that cannot be found gives back the previous value.
    const int c = IndiceColumna(columna);
    if (c >= 1)
        return fila->text(c - 1);
    return previo;
}

void Lib_FrmCons3::CmdAceptar_Click()
{
    // In check mode the returned column defaults to the first heading, each ticked row adds that
    // column's text, and ValorDevuelto is left untouched.
    if (CheckBoxes) {
        if (CampoDevuelto.isEmpty() && ListView1->columnCount() > 0)
            CampoDevuelto = ListView1->headerItem()->text(0);
        for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
            QTreeWidgetItem *fila = ListView1->topLevelItem(r);
            if (fila->checkState(0) == Qt::Checked)
                Valores.append(valorColumna(fila, CampoDevuelto, QString()));
        }
        accept();
        return;
    }
    const QList<QTreeWidgetItem *> seleccion = ListView1->selectedItems();
    // Accepting with no row selected closes the window with nothing returned.
    if (seleccion.isEmpty()) {
        accept();
        return;
    }
    QTreeWidgetItem *fila = seleccion.first();
    QString valor;
    // Each requested column adds one value. A missing column repeats the value before it:
    // {IdUnidad, X} with X missing gives {"U1","U1"}. ValorDevuelto is then the returned column,
    // or else the last of these values.
    for (const QString &nombre : std::as_const(CmpsDevueltos)) {
        valor = valorColumna(fila, nombre, valor);
        Valores.append(valor);
    }
    if (!CampoDevuelto.trimmed().isEmpty())
        valor = valorColumna(fila, CampoDevuelto, valor);
    ValorDevuelto = valor;
    accept();
}

void Lib_FrmCons3::cmdCancelar_Click()
{
    ValorDevuelto.clear();
    CmpsDevueltos.clear();
    Valores.clear();
    QDialog::reject();
}

void Lib_FrmCons3::reject()
{
    // Escape and the close button go through the same clearing as Cancelar.
    cmdCancelar_Click();
}

void Lib_FrmCons3::CmdTodos_Click()
{
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
        QTreeWidgetItem *fila = ListView1->topLevelItem(r);
        // Inverts each row's tick; it does not tick them all.
        fila->setCheckState(0, fila->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void Lib_FrmCons3::cambiarCantidad(int keyCode, Qt::KeyboardModifiers shift)
{
    for (;;) {
        // Quantities live in the column headed "**Cantidad**". With no such column or no current
        // row, the error is logged; Retry checks again.
        const int c = IndiceColumna(QStringLiteral("**Cantidad**")) - 1;
        QTreeWidgetItem *fila = ListView1->currentItem();
        if (c < 0 || !fila) {
            const ErrorInfo err{35600,
                                c < 0 ? QStringLiteral("La consulta no tiene columna de cantidades")
                                      : QStringLiteral("No hay un articulo seleccionado"),
                                QStringLiteral("Lib_FrmCons3")};
            if (RegistraError(err, BotonesErrorPorDefecto, QStringLiteral("ListView1_KeyDown"))
                == ui::vbRetry)
                continue;
            return;
        }
        auto marcar = [&](bool si) {
            if (CheckBoxes)
                fila->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
        };
        if (keyCode == 45 && (shift & Qt::ShiftModifier)) {
            const QString q = ui::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                           QStringLiteral("Carga de Datos"), fila->text(c));
            QString cantidad;
            // A text whose leading number is 0 becomes 0 with two decimals. Otherwise group
            // separators are removed and the regional decimal mark becomes a point; text that
            // still does not parse is kept as typed.
            if (numeroAlInicio(q) == 0) {
                cantidad = formatoCantidad(0, 2);
            } else {
                QString normal = q.trimmed();
                normal.remove(vb::regional().group);
                normal.replace(vb::regional().decimal, QLatin1Char('.'));
                bool ok = false;
                const double v = normal.toDouble(&ok);
                cantidad = ok ? formatoCantidad(v, 2) : q;
            }
            fila->setText(c, cantidad);
            marcar(true);
        } else if (keyCode == 45) {
            // Insert adds one and Delete takes one away. Going from 1 to 0 or below unticks the
            // row and writes "0.00". Ticking happens only in check mode.
            fila->setText(c, formatoCantidad(numeroAlInicio(fila->text(c)) + 1, 1));
            marcar(true);
        } else {
            fila->setText(c, formatoCantidad(numeroAlInicio(fila->text(c)) - 1, 1));
            if (numeroAlInicio(fila->text(c)) <= 0) {
                marcar(false);
                fila->setText(c, QStringLiteral("0.00"));
            }
        }
        return;
    }
}

bool Lib_FrmCons3::ListView1_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    // The quantity keys act with Shift alone (Shift+Insert) or with no shift key at all:
    // Ctrl+Insert, Ctrl+Delete or Shift+Delete change nothing.
    const Qt::KeyboardModifiers estado = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Space in a check list is not handled here, so it reaches the list itself.
    if (keyCode == 32 && CheckBoxes)
        return false;
    if (keyCode == 13) {
        CmdAceptar_Click();
        return true;
    }
    if (UsaCantidades
        && ((keyCode == 45 && (estado == Qt::ShiftModifier || estado == Qt::NoModifier))
            || (keyCode == 46 && estado == Qt::NoModifier))) {
        cambiarCantidad(keyCode, estado);
        return true;
    }
    // Type-ahead goes to the box that last had the focus.
    QComboBox *caja = CmbSearch.value(ComboActual);
    if (!caja)
        return false;
    // Letters, digits of either keyboard and the blank continue the type-ahead; Backspace
    // takes the last character back. Function keys and the keypad add nothing else.
    QString agregado;
    if (keyCode >= 65 && keyCode <= 90)
        agregado = QChar(keyCode);
    else if (keyCode >= 48 && keyCode <= 57)
        agregado = QChar(keyCode);
    else if (keyCode >= 96 && keyCode <= 105)
        agregado = QChar('0' + (keyCode - 96));
    else if (keyCode == 32)
        agregado = QStringLiteral(" ");
    else if (keyCode == 8) {
        caja->setFocus();
        QString t = caja->currentText();
        t.chop(1);
        caja->setEditText(t);
        return true;
    }
    if (agregado.isEmpty())
        return false;
    caja->setFocus();
    caja->setEditText(caja->currentText() + agregado);
    return true;
}

void Lib_FrmCons3::informarFaltante()
{
    QTreeWidgetItem *fila = ListView1->currentItem();
    if (!fila)
        return;
    const QString id = valorColumna(fila, QStringLiteral("idarticulo"), QString());
    const QString desc = valorColumna(fila, QStringLiteral("Descripcion"), QString());
    if (ui::MsgBox(QStringLiteral("Desea informar el articulo ") + id.trimmed() + QLatin1Char(' ')
                       + desc.trimmed() + QStringLiteral("\r\ncomo un faltante de stock?"),
                   ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atención!"))
        != ui::vbYes)
        return;
    // The identifier is right-aligned in 25 characters: "A12" gets 22 leading blanks, and a longer
    // one is cut to 25.
    const QString idAjustado = id.trimmed().rightJustified(25, QLatin1Char(' '), true);
    // The shortage is recorded on the main connection, under the operator's name, or the
    // connection's user when there is none.
    const QString usuario = UsuarioActual.isEmpty() ? gDll.gUsuario : UsuarioActual;
    const QString texto = QStringLiteral("'");
    const QString sentencia =
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(")
        + gDll.FechaSQL(QDateTime::currentDateTime()) + QLatin1Char(',')
        + gDll.SQLValue(idAjustado, texto).toString() + QLatin1Char(',')
        + gDll.SQLValue(desc.trimmed(), texto).toString() + QLatin1Char(',')
        + gDll.SQLValue(usuario, texto).toString() + QLatin1Char(')');
    gDll.EjecutaConsultaSQL(sentencia);
}

bool Lib_FrmCons3::Form_KeyDown(int keyCode)
{
    // F12 acts only in article lookups.
    if (keyCode == 123 && EsConsultaArticulos) {
        informarFaltante();
        return true;
    }
    return false;
}

void Lib_FrmCons3::CmdNuevo_Click()
{
    // Clients and suppliers open one program, with "1" and "0" to tell them apart. Technicians,
    // salesmen and articles open their own programs with no argument. Any other table opens
    // KQTABLAS with the table name.
    const QString t = TablaConsulta.trimmed().toUpper();
    QString programa = QStringLiteral("KQTABLAS");
    QString parametro = TablaConsulta;
    if (t == QLatin1String("VT_CLIENTES") || t == QLatin1String("VT_PROVEEDORES")) {
        programa = QStringLiteral("KQCLIPRO");
        parametro = t == QLatin1String("VT_CLIENTES") ? QStringLiteral("1") : QStringLiteral("0");
    } else if (t == QLatin1String("V_TA_TECNICOS")) {
        programa = QStringLiteral("KQTECNICOS");
        parametro.clear();
    } else if (t == QLatin1String("V_TA_VENDEDORES")) {
        programa = QStringLiteral("KQVENDEDORES");
        parametro.clear();
    } else if (t == QLatin1String("V_MA_ARTICULOS") || t == QLatin1String("VT_MA_ARTICULOS")) {
        programa = QStringLiteral("KQARTICULOS");
        parametro.clear();
    }
    programa.prepend(QStringLiteral("SHELL:"));
    qint32 idProceso = 0;
    MenuExes(programa, parametro, idProceso);
}

// Keys that reach the window itself (the focus on a button): F12 still reports a shortage.
void Lib_FrmCons3::keyPressEvent(QKeyEvent *event)
{
    if (Form_KeyDown(ui::codigoTecla(event)))
        return;
    QDialog::keyPressEvent(event);
}

bool Lib_FrmCons3::eventFilter(QObject *watched, QEvent *event)
{
    // indexOf gives -1 for any object that is not a search box, including the boxes' line edits.
    const int indiceCaja = CmbSearch.indexOf(qobject_cast<QComboBox *>(watched));
    // The focused box is remembered for type-ahead and coloured cyan until the focus leaves it.
    if (event->type() == QEvent::FocusIn && indiceCaja >= 0) {
        ComboActual = indiceCaja;
        QPalette p = CmbSearch.at(indiceCaja)->palette();
        p.setColor(QPalette::Base, ui::colorVb(kColorFoco));
        CmbSearch.at(indiceCaja)->setPalette(p);
    } else if (event->type() == QEvent::FocusOut && indiceCaja >= 0) {
        QPalette p = CmbSearch.at(indiceCaja)->palette();
        p.setColor(QPalette::Base, Qt::white);
        CmbSearch.at(indiceCaja)->setPalette(p);
    } else if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const int codigo = ui::codigoTecla(tecla);
        // F12 is checked before the list and box handlers, so it works wherever the focus is.
        if (Form_KeyDown(codigo))
            return true;
        if (watched == ListView1)
            return ListView1_KeyDown(codigo, tecla->modifiers());
        if (indiceCaja >= 0)
            return CmbSearch_KeyDown(indiceCaja, codigo);
    }
    return QDialog::eventFilter(watched, event);
}
