// The code search box: its parts, connection and settings, the keys of the entry box, the list
// search and the hand-over of a code, the layout, the error box and the value helpers.
#include "codesearch/BusquedaCodigo.h"

#include "codesearch/SentenciasBusqueda.h"
#include "core/db/DialectoSQLite.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

namespace {

// 15 twips per pixel, used both ways between the design sizes and the widget's pixel size.
constexpr int kTwips = 15;
// Item data roles that hold each list line's code and description apart from its display text.
constexpr int kRolCodigo = Qt::UserRole;
constexpr int kRolDescripcion = Qt::UserRole + 1;

// Design sizes (twips) of the parts the layout reads.
constexpr int kAnchoOk = 200, kAnchoMas = 195, kAnchoX = 195;
// The text box starts at the control's origin and is 285 twips tall; the list top and the
// date-mode height are built from these values.
constexpr int kIzqTexto = 0, kArribaTexto = 0, kAltoTexto = 285;
constexpr int kAnchoCalendario = 2775, kAltoCalendario = 3255;

QRect twips(int izq, int arriba, int ancho, int alto)
{
    return ui::rectTwips(izq, arriba, ancho, alto);
}

// Draws a 16 by 16 transparent image: '+' as a green cross, 'x' as a red diagonal cross and any
// other character, such as 'v', as a blue check mark.
QPixmap dibujo(char figura)
{
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    switch (figura) {
    case '+':
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    case 'x':
        p.setPen(QPen(QColor(192, 0, 0), 2.5));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    default:
        p.setPen(QPen(QColor(0, 96, 192), 2.5));
        p.drawLine(2, 8, 6, 13);
        p.drawLine(6, 13, 14, 3);
        break;
    }
    return px;
}

// KeyAscii of a key press: the character it types, 13 Enter, 27 Esc, 8 Backspace; 0 for keys
// that type nothing.
int codigoAscii(const QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString t = k->text();
    // Tab, function keys and other keys that type nothing printable return 0, so eventFilter does
    // not treat them as typing.
    return t.isEmpty() || !t.at(0).isPrint() ? 0 : t.at(0).unicode();
}

} // namespace

// Example: a 4000 by 1870 twip control gives a text width of 4000 - 690 = 3310, OK at 3320, add at
// 3530, X at 3735, and the list at (20, 305), 3960 wide and 1870 tall. Date mode forces 2775 by
// 3540 and a text width of 2085. listaVisible is false only in date mode; calendarioVisible is
// always false.
DisposicionBusqueda CalcularDisposicion(int anchoTwips, int altoTwips, bool modoFecha)
{
    DisposicionBusqueda d;
    d.anchoControl = anchoTwips;
    d.altoControl = altoTwips;
    d.calendarioVisible = false;
    if (modoFecha) {
        d.altoControl = kAltoCalendario + kAltoTexto;
        d.anchoControl = kAnchoCalendario;
        d.listaVisible = false;
    }
    d.anchoTexto = d.anchoControl - (kAnchoX + kAnchoMas + kAnchoOk + 100);
    d.izqOk = kIzqTexto + d.anchoTexto + 10;
    d.izqMas = d.izqOk + kAnchoOk + 10;
    d.izqX = d.izqMas + kAnchoMas + 10;
    d.listaArriba = kArribaTexto + kAltoTexto + 20;
    d.listaIzq = 20;
    d.listaAncho = d.anchoControl - 40;
    d.listaAlto = d.altoControl;
    return d;
}

BusquedaCodigo::BusquedaCodigo(QWidget *parent) : QWidget(parent)
{
    // The embedded engine has no procedures: it answers the settings reader with this statement.
    static const bool registrado = [] {
        ado::registrarProcedimientoEmbebido(QStringLiteral("sp1_getCfg"),
                                            QStringLiteral("SELECT Valor, ValorAux FROM TA_CONFIGURACION WHERE Clave = ?"));
        return true;
    }();
    Q_UNUSED(registrado);
    setObjectName(QStringLiteral("BusquedaCodigo"));
    construirPartes();
    construirCalendario();
    AplicarAspectoPlano();
    // 4000 by 1870 twips is 266 by 124 pixels with integer division.
    resize(4000 / kTwips, 1870 / kTwips);
}

BusquedaCodigo::~BusquedaCodigo() = default;

void BusquedaCodigo::construirPartes()
{
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("TxtBusqueda"));
    QFont fuente(QStringLiteral("Arial Rounded MT Bold"));
    fuente.setPointSizeF(8.25);
    m_txt->setFont(fuente);
    m_txt->setGeometry(twips(0, 0, 3045, 285));
    m_txt->setMaxLength(32767);

    auto imagen = [this](const char *nombre, char figura, QRect r) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nombre));
        l->setPixmap(dibujo(figura));
        l->setGeometry(r);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    m_ok = imagen("IMGOK", 'v', twips(3160, 10, 200, 200));
    m_mas = imagen("imgMas", '+', twips(3435, 0, 195, 195));
    m_x = imagen("ImgX", 'x', twips(3660, 10, 195, 195));
    m_ok->setToolTip(QStringLiteral("Aceptar"));
    m_mas->setToolTip(QStringLiteral("Dar de alta"));
    m_x->setToolTip(QStringLiteral("Limpiar"));

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("LstBusqueda"));
    m_lista->setGeometry(twips(30, 280, 3885, 1590));

    m_txt->installEventFilter(this);
    m_lista->installEventFilter(this);
    connect(m_txt, &QLineEdit::textChanged, this, [this] { TxtBusqueda_Change(); });
    connect(m_lista, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            LstBusqueda_Click();
    });
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { ObtieneCodigo(false); });
}

bool BusquedaCodigo::modoFecha() const
{
    // Date mode is read from the text box's "Tag" property, compared with "FECHA" in any case;
    // Busqueda checks the table name instead.
    return m_txt->property("Tag").toString().compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0;
}

void BusquedaCodigo::AplicarAspectoPlano()
{
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(fondo);
    m_txt->setFrame(false);
    QPalette texto = m_txt->palette();
    texto.setColor(QPalette::Base, QColor(255, 255, 255));
    texto.setColor(QPalette::Text, QColor(0, 0, 0));
    m_txt->setPalette(texto);
}

void BusquedaCodigo::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    disponer();
}

void BusquedaCodigo::disponer()
{
    // The guard stops reentry: in date mode, resize() below raises resizeEvent, which would call
    // disponer again.
    if (m_disponiendo)
        return;
    m_disponiendo = true;
    AplicarAspectoPlano();
    const bool fecha = modoFecha();
    // The pixel size is turned into twips for CalcularDisposicion, and its results are turned back
    // into pixels below.
    const DisposicionBusqueda d = CalcularDisposicion(width() * kTwips, height() * kTwips, fecha);
    if (fecha) {
        resize(d.anchoControl / kTwips, d.altoControl / kTwips);
        m_lista->setHidden(true);
    } else {
        m_calendario->setHidden(true);
        m_lista->setHidden(false);
    }
    m_txt->setGeometry(twips(kIzqTexto, kArribaTexto, d.anchoTexto, kAltoTexto));
    // Only the x positions of the three images change; their y stays as construirPartes set it.
    m_ok->move(d.izqOk / kTwips, m_ok->y());
    m_mas->move(d.izqMas / kTwips, m_mas->y());
    m_x->move(d.izqX / kTwips, m_x->y());
    m_lista->setGeometry(twips(d.listaIzq, d.listaArriba, d.listaAncho, d.listaAlto));
    m_disponiendo = false;
}

// ---- Connection and settings ----

ado::Connection &BusquedaCodigo::Conexion()
{
    // The connection is created on first use; enMotor and errorDeConexion check m_conexion for
    // null instead of creating it.
    if (!m_conexion)
        m_conexion = std::make_unique<ado::Connection>();
    return *m_conexion;
}

maker::Funciones &BusquedaCodigo::funciones()
{
    if (!m_funciones)
        m_funciones = std::make_unique<maker::Funciones>();
    return *m_funciones;
}

QString BusquedaCodigo::enMotor(const QString &sentencia) const
{
    // On SQLite the statement is rewritten by DialectoSQLite; otherwise, including when no
    // connection exists yet, it is sent unchanged.
    return m_conexion && m_conexion->engine() == ado::Engine::Sqlite ? DialectoSQLite(sentencia) : sentencia;
}

ErrorInfo BusquedaCodigo::errorDeConexion() const
{
    // With no connection yet, a default ado::Error is reported.
    const ado::Error &e = m_conexion ? m_conexion->LastError() : ado::Error();
    return ErrorInfo{e.Number, e.Description, e.Source};
}

// Retry runs accion again and Ignore gives Seguir. Any other answer gives Terminar, including 0,
// which TratamientoErrores returns without a box when the error number is 0.
BusquedaCodigo::Paso BusquedaCodigo::paso(const std::function<bool()> &accion, const QString &rutina)
{
    for (;;) {
        if (accion())
            return Paso::Hecho;
        const int r = TratamientoErrores(errorDeConexion(), BotonesErrorPorDefecto, rutina);
        if (r == ui::vbRetry)
            continue;
        return r == ui::vbIgnore ? Paso::Seguir : Paso::Terminar;
    }
}

void BusquedaCodigo::AbrirConexion()
{
    // An empty connection text only marks the box as disconnected and shows nothing.
    if (m_connString.trimmed().isEmpty()) {
        m_conectado = false;
        return;
    }
    // The database is the value of the text's "database" key, whatever the keys around it.
    const QMap<QString, QString> claves = ado::parseConnectionString(m_connString);
    const QString base = claves.value(QStringLiteral("DATABASE")).trimmed();
    // A missing database name shows the error box; Ignore opens the connection anyway, while any
    // other answer returns and leaves m_conectado as it was.
    if (base.isEmpty()) {
        const int r = TratamientoErrores(
            ErrorInfo{ado::adErrInvalidConnection,
                      QStringLiteral("La cadena de conexión no indica la base de datos (database=...;)."),
                      QStringLiteral("BusquedaCodigo")});
        if (r != ui::vbIgnore)
            return;
    }
    ado::Connection &cnn = Conexion();
    // An open connection is closed first, so calling AbrirConexion again reconnects with the
    // current text.
    if (cnn.State() == ado::adStateOpen)
        cnn.Close();
    Paso abierta = paso([&] { return cnn.Open(m_connString); }, QString());
    if (abierta == Paso::Terminar)
        return;
    // Only an open that succeeded counts as connected.
    m_conectado = abierta == Paso::Hecho;
    if (!m_conectado)
        return; // no settings to read: the switches stay off
    // Terminar here returns before the timeout and the switches are set, so both switches keep
    // their earlier values.
    if (!base.isEmpty() && paso([&] { return cnn.setDefaultDatabase(base); }, QString()) == Paso::Terminar)
        return;
    cnn.setCommandTimeout(60);
    QString aux;
    // Each switch is on only when sp_Cfg returns "SI" in any case; the " " of a missing row and an
    // empty result both leave it off.
    DeshabilitarBCArticulos =
        sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigoArt"), aux).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    DeshabilitarBCTodos =
        sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigo"), aux).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

QString BusquedaCodigo::sp_Cfg(const QString &Campo, QString &ValorAux)
{
    ado::Command cmd;
    cmd.setActiveConnection(&Conexion());
    cmd.setCommandType(ado::adCmdStoredProc);
    cmd.setCommandText(QStringLiteral("sp1_getCfg"));
    cmd.Parameters().append(cmd.CreateParameter(QStringLiteral("@Campo"), ado::adChar, ado::adParamInput, 50, Campo));
    // Pending events are processed before the command runs, so other handlers can run at this
    // point.
    QCoreApplication::processEvents();
    ado::Recordset rs;
    // After Ignore the code still reads the recordset; one that did not open gives " ".
    if (!cmd.Execute(&rs)) {
        const ado::Error &e = cmd.LastError();
        if (TratamientoErrores(ErrorInfo{e.Number, e.Description, e.Source}, BotonesErrorPorDefecto,
                               QStringLiteral("sp_Cfg"))
            != ui::vbIgnore)
            return QString();
    }
    QString resultado;
    // A missing row gives a single space, not an empty string, so the message fallback below never
    // applies to it.
    if (rs.State() != ado::adStateOpen || rs.Bof()) {
        resultado = QStringLiteral(" ");
        ValorAux.clear();
    } else {
        resultado = FieldVal(rs.Fields()["Valor"].Value()).toString();
        ValorAux = FieldVal(rs.Fields()["ValorAux"].Value()).toString();
    }
    static const QStringList mensajes = {QStringLiteral("Mensaje_Respuesta"), QStringLiteral("Mensaje_Recibido"),
                                         QStringLiteral("Mensaje_Bienvenida"), QStringLiteral("Mensaje_FueraHorario"),
                                         QStringLiteral("Mensaje_ContactosIgnorados")};
    // For these five message keys an empty Valor is replaced by ValorAux.
    if (mensajes.contains(Campo, Qt::CaseInsensitive) && resultado.isEmpty() && !ValorAux.isEmpty())
        resultado = ValorAux;
    return resultado;
}

// ---- Entry box ----

void BusquedaCodigo::TxtBusqueda_Change()
{
    // Buscar and CodigoNoConfirmado follow the text on each change; Busqueda clears Buscar again
    // when it finishes a list search.
    Buscar = m_txt->text();
    CodigoNoConfirmado = Buscar;
    Busqueda();
}

void BusquedaCodigo::TxtBusqueda_GotFocus()
{
    const int largo = int(m_txt->text().size());
    // While the calendar shows and the text reaches SelStartInicial, the cursor goes there;
    // otherwise it goes to the end.
    if (!m_calendario->isHidden() && largo >= m_selStartInicial)
        m_txt->setCursorPosition(m_selStartInicial);
    else
        m_txt->setCursorPosition(largo);
}

bool BusquedaCodigo::TxtBusqueda_KeyDown(int codigo)
{
    // Only the down arrow (code 40) with the calendar hidden is handled: focus moves to the list
    // and its first line is selected, and true consumes the key.
    if (codigo != 40 || !m_calendario->isHidden())
        return false;
    m_lista->setFocus();
    if (m_lista->count() > 0)
        m_lista->setCurrentRow(0);
    return true;
}

bool BusquedaCodigo::TxtBusqueda_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        // Enter confirms the typed text when the add image is hidden, the list has lines or the
        // trimmed text is at most 4 characters; otherwise it offers an add. Example: "ABCDE" with
        // an empty list and the add image showing asks the question.
        if (m_mas->isHidden() || m_lista->count() >= 1 || m_txt->text().trimmed().size() <= 4)
            ObtieneCodigo(true);
        else
            preguntaAlta();
        KeyAscii = 0;
        return true;
    }
    // Esc clears the text, which runs a new search through the change handler, and then confirms
    // an empty code.
    if (KeyAscii == 27) {
        m_txt->clear();
        ObtieneCodigo(true);
        KeyAscii = 0;
        return true;
    }
    // Other keys go to ClsDatosOk; a KeyAscii it sets to 0 means the key is consumed.
    ClsDatosOk(m_txt, KeyAscii);
    return KeyAscii == 0;
}

void BusquedaCodigo::UserControl_KeyDown(int codigo)
{
    // eventFilter calls this first for every key press on any filtered part, so Esc clears and
    // confirms before the part's own handler runs.
    if (codigo != 27)
        return;
    m_txt->clear();
    Buscar.clear();
    ObtieneCodigo(true);
}

void BusquedaCodigo::preguntaAlta()
{
    QString corto = m_tabla;
    // Each prefix is removed wherever it appears, in any case. Example: "v_ma_Clientes" becomes
    // "Clientes".
    for (const char *prefijo : {"v_ta_", "v_ma_", "ta_", "ma_"})
        corto.remove(QLatin1String(prefijo), Qt::CaseInsensitive);
    const int r = ui::MsgBox(corto + QStringLiteral("\r\nDesea dar de alta un registro nuevo?"), ui::vbYesNo,
                             QStringLiteral("Aviso al operador"));
    if (r == ui::vbYes)
        imgMas_Click();
    else
        ObtieneCodigo(true);
}

void BusquedaCodigo::ObtieneCodigo(bool DesdeTxt)
{
    // The code comes from the text box when asked, from the text box with the calendar showing
    // (which also hides the calendar), or else from the current list line, and is empty when no
    // line is current.
    if (DesdeTxt) {
        Codigo = m_txt->text().trimmed();
    } else if (!m_calendario->isHidden()) {
        Codigo = m_txt->text().trimmed();
        m_calendario->setHidden(true);
    } else {
        // The code travels with its line, so a code of any length comes back whole.
        const QListWidgetItem *linea = m_lista->currentItem();
        Codigo = linea ? linea->data(kRolCodigo).toString().trimmed() : QString();
    }
    // CodigoObtenido is emitted on every call, even when Codigo is empty.
    emit CodigoObtenido();
}

bool BusquedaCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const int codigo = ui::codigoTecla(k);
        UserControl_KeyDown(codigo);
        int ascii = codigoAscii(k);
        if (objeto == m_txt) {
            if (TxtBusqueda_KeyDown(codigo))
                return true;
            // The down arrow is consumed first; any other key reaches KeyPress only when it types
            // something or is Enter, Esc or Backspace.
            return ascii != 0 && TxtBusqueda_KeyPress(ascii);
        }
        if (objeto == m_lista) {
            if (ascii == 13) {
                LstBusqueda_KeyPress(ascii);
                return true;
            }
            // Enter on the list confirms the current line; Esc is consumed here, since
            // UserControl_KeyDown has already handled it.
            return codigo == 27;
        }
        // Enter on any of the 42 day buttons confirms the date.
        for (int i = 0; i < 42; ++i) {
            if (objeto == m_dias[i] && ascii == 13) {
                ObtieneCodigo(false);
                return true;
            }
        }
        // Esc on any other filtered part is consumed.
        return codigo == 27;
    }
    // Backspace on the list shortens the search text (LstBusqueda_KeyUp); the release still
    // reaches the list.
    if (tipo == QEvent::KeyRelease && objeto == m_lista) {
        LstBusqueda_KeyUp(ui::codigoTecla(static_cast<QKeyEvent *>(evento)));
        return false;
    }
    if (tipo == QEvent::FocusIn && objeto == m_txt) {
        TxtBusqueda_GotFocus();
        return false;
    }
    // A mouse release on one of the three images acts as its click and is consumed.
    if (tipo == QEvent::MouseButtonRelease) {
        if (objeto == m_ok) {
            IMGOK_Click();
            return true;
        }
        if (objeto == m_mas) {
            imgMas_Click();
            return true;
        }
        if (objeto == m_x) {
            ImgX_Click();
            return true;
        }
    }
    if (tipo == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 42; ++i) {
            if (objeto == m_dias[i]) {
                OptDia_DblClick(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- List search ----

void BusquedaCodigo::Busqueda()
{
    // With the calendar showing, no list search runs: the text, or Buscar when the text is blank,
    // goes to TextoIngresado and the calendar is reloaded.
    if (!m_calendario->isHidden()) {
        if (!m_txt->text().trimmed().isEmpty()) {
            TextoIngresado = m_txt->text();
            Buscar = TextoIngresado;
        } else {
            TextoIngresado = Buscar;
        }
        CargarCalendario();
        m_txt->setFocus();
        return;
    }
    // The mark set by LstBusqueda_Click skips exactly one search, so choosing a line does not
    // search again by its description.
    if (m_omitirBusqueda) {
        m_omitirBusqueda = false;
        return;
    }
    m_lista->clear();
    TextoIngresado = m_txt->text();
    // A table named "FECHA" lists nothing.
    if (m_tabla.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0)
        return;
    // A customer or supplier search whose salesperson could not be read lists nothing.
    if (!Buscar.isEmpty() && !m_tabla.isEmpty() && !m_busquedaCerrada) {
        const QString sentencia = SentenciaBusqueda(m_tabla, m_campoCodigo, m_campoDescripcion, m_filtroAdicional,
                                                    idLista, Buscar);
        Buscar.replace(QLatin1Char(' '), QLatin1Char('%'));
        ado::Recordset rs;
        // With no connection or a failed open, the list is shown empty.
        if (!m_conexion || !rs.Open(enMotor(sentencia), *m_conexion)) {
            m_lista->setHidden(false);
        } else if (rs.State() == ado::adStateOpen) {
            const QString desc = ColumnaDescripcion(m_campoDescripcion);
            // Columns are found by name; a missing column gives empty text on every line.
            const int colDesc = rs.Fields().indexOf(desc);
            const int colCodigo = rs.Fields().indexOf(m_campoCodigo);
            while (!rs.Eof()) {
                m_lista->setHidden(false);
                const QString d = colDesc < 0 ? QString() : FieldVal(rs.Fields()[colDesc].Value()).toString();
                const QString c = colCodigo < 0 ? QString() : FieldVal(rs.Fields()[colCodigo].Value()).toString();
                // The line shows the description, 50 spaces and the code, while the roles keep
                // both apart, so nothing has to parse the display text.
                auto *linea = new QListWidgetItem(d + QString(50, QLatin1Char(' ')) + c);
                linea->setData(kRolCodigo, c);
                linea->setData(kRolDescripcion, d);
                m_lista->addItem(linea);
                rs.MoveNext();
            }
        }
    }
    Buscar.clear();
}

void BusquedaCodigo::LstBusqueda_Click()
{
    const QListWidgetItem *linea = m_lista->currentItem();
    if (!linea)
        return;
    const QString descripcion = linea->data(kRolDescripcion).toString().trimmed();
    // Only a text that changes runs the change handling that clears the mark again.
    if (descripcion == m_txt->text())
        return;
    // setText raises the change handler; Busqueda then finds the mark, clears it and returns
    // without searching.
    m_omitirBusqueda = true;
    m_txt->setText(descripcion);
}

void BusquedaCodigo::LstBusqueda_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        ObtieneCodigo(false);
}

void BusquedaCodigo::LstBusqueda_KeyUp(int codigo)
{
    if (codigo != 8)
        return;
    // Backspace cuts the text to one less than its trimmed length. Example: "abc " gives n = 3 and
    // leaves "ab"; an empty or blank text is left as it is.
    const int n = int(m_txt->text().trimmed().size());
    if (n > 0)
        m_txt->setText(m_txt->text().left(n - 1));
}

void BusquedaCodigo::IMGOK_Click()
{
    const QListWidgetItem *linea = m_lista->currentItem();
    // A current line that is not blank is confirmed; otherwise the image acts as Enter in the text
    // box.
    if (linea && !linea->text().trimmed().isEmpty()) {
        ObtieneCodigo(false);
        return;
    }
    int enter = 13;
    TxtBusqueda_KeyPress(enter);
}

void BusquedaCodigo::ImgX_Click()
{
    m_txt->clear();
    ObtieneCodigo(true);
}

// ---- Error box and value helpers ----

int BusquedaCodigo::TratamientoErrores(const ErrorInfo &CodErr, int Botones, const QString &Rutina)
{
    // An error number of 0 shows no box and returns 0, which no caller treats as Retry or Ignore.
    if (CodErr.Number == 0)
        return 0;
    const QString mensaje =
        (QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.Number) + QStringLiteral(") ")
         + CodErr.Description)
            .trimmed();
    // Example title: "Source - sp_Cfg Aviso al operador!!! " when a routine is given, or the
    // source followed directly by " Aviso al operador!!! " when it is not.
    QString titulo = CodErr.Source;
    if (!Rutina.isEmpty())
        titulo += QStringLiteral(" - ") + Rutina;
    titulo += QStringLiteral(" Aviso al operador!!! ");
    return ui::MsgBox(mensaje, Botones, titulo);
}

QString BusquedaCodigo::FmtLeerCodigo(const QString &Codigo, const QVariant &Largo)
{
    return FormatoCodigo(Codigo, Largo);
}

QVariant BusquedaCodigo::FieldVal(const QVariant &recFieldVal)
{
    // An invalid or null value gives an empty string, a value that cannot become text gives an
    // invalid QVariant, and anything else goes through vb::CStr.
    if (!recFieldVal.isValid() || recFieldVal.isNull())
        return QString();
    if (!recFieldVal.canConvert<QString>())
        return QVariant();
    return vb::CStr(recFieldVal);
}
