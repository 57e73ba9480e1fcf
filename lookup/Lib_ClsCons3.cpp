/*
 * Holds the single shared lookup driver, builds each lookup's SQL statement and shows it in a
 * modal list or tree window. ArmarSentenciaConsulta takes one of three paths. A caller's SELECT
 * gets only the article view swapped and the condition appended. A table with an entry in the
 * masks file gets its columns, filter and order from that mask. Otherwise the caller's optional
 * statement, a fixed column list, or the columns read from one row of the table are used.
 * ConsultaSearch then copies the driver's settings into the window, shows it modally, copies the
 * choice back and clears the one-shot settings.
 */
#include "lookup/Lib_ClsCons3.h"

#include "core/config/Configuracion.h"
#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/MascarasConsulta.h"
#include "lookup/TextoConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"
#include "platform/vb/CodePage.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

// A function-local static owns the shared driver, so gConsulta can build it on first use and
// liberarConsulta can destroy it; the next gConsulta call then builds a fresh one.
std::unique_ptr<Lib_ClsCons3> &instancia()
{
    static std::unique_ptr<Lib_ClsCons3> driver;
    return driver;
}

// A missing or empty setting becomes the number 0; otherwise the setting's text is kept, and the
// list window later turns it into a row colour.
QVariant nivelStock(const QString &clave)
{
    const QString valor = Cfg(clave);
    return valor.isEmpty() ? QVariant(0) : QVariant(valor);
}

// One table whose lookup columns are fixed. The fields are the table name, a column list ending in
// a comma (removed before the SELECT is built) and the ORDER BY column.
struct ListaFija
{
    const char *tabla;
    const char *columnas;
    const char *busqueda;
};

constexpr ListaFija kListasFijas[] = {
    {"V_TA_Unidad", "Descripcion,IdUnidad,", "IdUnidad"},
    {"V_TA_DEPOSITO", "Descripcion,Unidad,IdDeposito,", "IdDeposito"},
    {"V_TA_STATUS", "Descripcion,Tipo,CodigoEstado,", "CodigoEstado"},
};

} // namespace

Lib_ClsCons3 &gConsulta()
{
    if (!instancia())
        instancia() = std::make_unique<Lib_ClsCons3>();
    return *instancia();
}

void liberarConsulta()
{
    instancia().reset();
}

bool GeneraMascarasConsultas()
{
    return GeneraMascarasConsultas(gConsulta().gRutaMascaraConsultas);
}

// Settings are read only once, here. A changed setting reaches the lookups only after
// liberarConsulta lets gConsulta build a new driver.
Lib_ClsCons3::Lib_ClsCons3()
{
    MuestraStock = Cfg(QStringLiteral("MostrarStockenConsultas"));
    StkNivel1 = nivelStock(QStringLiteral("Stk_Nivel1"));
    StkNivel2 = nivelStock(QStringLiteral("Stk_Nivel2"));
    StkNivel3 = nivelStock(QStringLiteral("Stk_Nivel3"));
    StkNivel4 = nivelStock(QStringLiteral("Stk_Nivel4"));
    m_like = esSi(Cfg(QStringLiteral("UsaConsultaLike")));
}

bool Lib_ClsCons3::ArmarSentenciaConsulta(QString &Sql, QString &CampoBusqueda, QString &Where,
                                          const QString &SentenciaOpcional)
{
    // A condition longer than one character is wrapped in parentheses unless it already opens with
    // one, so conditions joined after it with AND keep its OR terms together: "a=1 or b=2" becomes
    // " (a=1 or b=2) ".
    if (Where.trimmed().size() > 1 && !Where.startsWith(QLatin1Char('(')))
        Where = QStringLiteral(" (") + Where + QStringLiteral(") ");
    const QString n = QString::number(limiteFilas(Cfg(QStringLiteral("TopConsArt"))));

    // A statement containing SELECT anywhere is used whole. Only the article view is switched to
    // VT_MA_ARTICULOS and the condition appended; no TOP and no ORDER BY are added.
    if (Sql.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
        Sql.replace(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"),
                    Qt::CaseInsensitive);
        if (!Where.trimmed().isEmpty()) {
            // A condition that already has its own WHERE is appended as it stands.
            if (!Where.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
                Where = QStringLiteral(" WHERE ") + Where;
            Sql += Where;
        }
        return true;
    }

    MascaraConsulta mascara;
    // This path runs only when masks are switched on and the masks file holds an entry for this
    // name. A mask that MascaraConsultaAdmitida refuses ends the lookup with false and no message
    // from here.
    if (gUsarMascarasConsultas
        && BuscarMascaraConsulta(gRutaMascaraConsultas, Sql, &mascara)) {
        if (!MascaraConsultaAdmitida(mascara))
            return false;
        QString tabla = limpiarCampoMascara(mascara.Tabla);
        QString columnas = columnasDeMascara(mascara.Campos);
        if (columnas.trimmed().isEmpty())
            columnas = QStringLiteral("*");
        // Without a caller's search column, the mask's first column becomes the ORDER BY key:
        // "Descripcion,IdUnidad" gives "Descripcion". A mask with one column, or with none (turned
        // into "*"), has no comma and stops the lookup with the message.
        if (CampoBusqueda.isEmpty()) {
            if (!columnas.contains(QLatin1Char(','))) {
                ui::MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                           ui::vbInformation, QStringLiteral("Aviso al operador"));
                return false;
            }
            CampoBusqueda = columnas.left(columnas.indexOf(QLatin1Char(',')));
        }
        QString filtro = limpiarCampoMascara(mascara.Filtro);
        // The mask's own filter wins; the caller's condition is used only when the mask has none.
        if (filtro.trimmed().isEmpty() && !Where.trimmed().isEmpty())
            filtro = Where;
        const QString t = tabla.toUpper();
        // Clients, suppliers and the article view get a default filter only when neither the mask
        // nor the caller supplied one.
        if ((t == QLatin1String("VT_PROVEEDORES") || t == QLatin1String("VT_CLIENTES"))
            && filtro.trimmed().isEmpty())
            filtro = QStringLiteral("Dada_De_Baja = 0");
        if (t == QLatin1String("V_MA_ARTICULOS")) {
            tabla = QStringLiteral("VT_MA_ARTICULOS");
            if (filtro.trimmed().isEmpty())
                filtro = QStringLiteral("SUSPENDIDO = 0");
        }
        const QString donde = filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ");
        if (CampoBusqueda.isEmpty())
            Sql = QStringLiteral("SELECT TOP ") + n + QLatin1Char(' ') + columnas
                  + QStringLiteral(" FROM ") + tabla + QStringLiteral(" with(nolock) ") + donde
                  + filtro;
        else
            Sql = QStringLiteral("SELECT TOP ") + n + QLatin1Char(' ') + columnas
                  + QStringLiteral(" FROM ") + tabla + QStringLiteral("  with(nolock) ") + donde
                  + filtro + QStringLiteral(" ORDER BY ") + CampoBusqueda;
        return true;
    }

    // Default statement.
    if (!SentenciaOpcional.isEmpty()) {
        Sql = SentenciaOpcional;
        return true;
    }
    QString columnas;
    bool fija = false;
    for (const ListaFija &l : kListasFijas) {
        if (Sql.compare(QLatin1String(l.tabla), Qt::CaseInsensitive) == 0) {
            columnas = QString::fromLatin1(l.columnas);
            CampoBusqueda = QString::fromLatin1(l.busqueda);
            fija = true;
            break;
        }
    }
    if (!fija) {
        // One row is read only to learn the column names. If the recordset does not open, the
        // column list stays empty and the statement selects *.
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("select top 1 * from ") + Sql, rs, nullptr, 0, 1, -1,
                            true);
        if (rs.State() == ado::adStateOpen) {
            const bool conId = Sql.compare(QStringLiteral("v_mv_mutuales"), Qt::CaseInsensitive) == 0
                               || Sql.compare(QStringLiteral("V_MV_TROPA_STOCK"),
                                              Qt::CaseInsensitive)
                                      == 0;
            // Each name is put in front of the list, so columns appear in reverse field order. A
            // Descripcion, Nombre or Detalle column becomes the search column; an ordinary column
            // does so only while the list is still empty; the last choice wins. Fields Codigo,
            // Descripcion, Precio give "Precio,Descripcion,Codigo", ordered by Descripcion.
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const QString nombre = rs.Fields().Item(i).Name();
                const QString mayus = nombre.toUpper();
                if (mayus == QLatin1String("ID") || mayus == QLatin1String("FECHAHORA_MODIFICACION")
                    || mayus == QLatin1String("FECHAHORA_GRABACION")) {
                    if (!conId)
                        continue;
                    columnas = nombre + QLatin1Char(',') + columnas;
                    CampoBusqueda = nombre;
                } else if (mayus == QLatin1String("DESCRIPCION") || mayus == QLatin1String("NOMBRE")
                           || mayus == QLatin1String("DETALLE")) {
                    columnas = nombre + QLatin1Char(',') + columnas;
                    CampoBusqueda = nombre;
                } else {
                    if (columnas.trimmed().isEmpty())
                        CampoBusqueda = nombre;
                    columnas = nombre + QLatin1Char(',') + columnas;
                }
            }
            gDll.CierraRecordset(rs);
        }
    }
    // chop drops the trailing comma that each branch leaves; no columns at all means SELECT *.
    if (columnas.trimmed().isEmpty())
        columnas = QStringLiteral(" * ");
    else
        columnas.chop(1);
    const QString filtro = QLatin1Char(' ') + Where;
    Sql = QStringLiteral("SELECT TOP ") + n + QLatin1Char(' ') + columnas + QStringLiteral(" FROM ")
          + Sql + (filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) + filtro
          + QStringLiteral(" ORDER BY ") + CampoBusqueda;
    return true;
}

void Lib_ClsCons3::ConsultaSearch(QString Sql, QStringList *CmpsDevueltosArg, const QString &Clave,
                                  QString *CampoBusquedaArg, QString *WhereArg,
                                  const QString &SentenciaOpcional, bool TreeView,
                                  const QString &ValoresDefault)
{
    QString campoBusquedaLocal;
    QString whereLocal;
    // A null pointer binds the reference to a local, so the lookup still runs and the rewritten
    // search column or condition is simply dropped.
    QString &campoBusqueda = CampoBusquedaArg ? *CampoBusquedaArg : campoBusquedaLocal;
    QString &where = WhereArg ? *WhereArg : whereLocal;

    if (!ArmarSentenciaConsulta(Sql, campoBusqueda, where, SentenciaOpcional)) {
        // A stopped lookup must not leave the previous lookup's choice behind.
        ValorDevuelto.clear();
        Valores.clear();
        return;
    }

    if (!TreeView) {
        auto ventana = std::make_unique<Lib_FrmCons3>();
        ventana->StkNivel1 = StkNivel1;
        ventana->StkNivel2 = StkNivel2;
        ventana->StkNivel3 = StkNivel3;
        ventana->StkNivel4 = StkNivel4;
        ventana->MuestraStock = MuestraStock;
        ventana->CfgUsaConsultaLIKE = m_like;
        // The window sorts its own list only when the statement brings no ORDER BY.
        ventana->OrdenarPorLwv = !Sql.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive);
        ventana->FiltroInicial = Clave;
        ventana->CampoBusqueda = campoBusqueda;
        // The first lookup copies the main connection string into the driver; later lookups reuse
        // the driver's copy.
        if (gConnString.isEmpty())
            gConnString = gDll.gConnString;
        ventana->Sql = Sql;
        ventana->gConnString = gConnString;
        ventana->CampoDevuelto = CampoDevuelto;
        ventana->CheckBoxes = Checks;
        ventana->UsaCantidades = UsaCantidades;
        ventana->ValoresDefault = ValoresDefault;
        Valores.clear();
        Cantidades.clear();
        if (CmpsDevueltosArg)
            ventana->CmpsDevueltos = *CmpsDevueltosArg;
        ui::mostrarModal(ventana.get());
        // Checks is a one-shot setting. It is reset after each window, so the next lookup is
        // single-choice unless the caller sets it again.
        Checks = false;
        Valores = ventana->Valores;
        Cantidades = ventana->Cantidades;
        ValorDevuelto = ventana->ValorDevuelto;
        ventana->CampoDevuelto.clear();
    } else {
        // The tree window receives only the statement, the returned column and the check flag.
        // Stock colours, LIKE search, the initial filter and quantities do not reach it.
        auto ventana = std::make_unique<Lib_FrmCons3Tree>();
        ventana->Sql = Sql;
        ventana->CampoDevuelto = CampoDevuelto;
        ventana->CheckBoxes = Checks;
        Valores.clear();
        ui::mostrarModal(ventana.get());
        ValorDevuelto = ventana->ValorDevuelto;
        Valores = ventana->Valores;
        Checks = false;
    }
    CampoDevuelto.clear();
    if (CmpsDevueltosArg)
        CmpsDevueltosArg->clear();
}

QString Lib_ClsCons3::listaOpciones(const QString &Titulo, const QStringList &Opc, bool marcas)
{
    auto ventana = std::make_unique<Lib_FrmCons3>();
    // Form_Load runs before the window is shown, so the window already counts as loaded. showEvent
    // then skips its own Form_Load, which would clear the rows added below.
    ventana->Form_Load();
    ventana->setWindowTitle(Titulo);
    ventana->botonNuevaBusqueda()->hide();
    ventana->OrdenarPorLwv = true;
    ventana->Sql.clear();
    ventana->gConnString.clear();
    // The returned column is the header text. Accepting therefore finds column 0 by that name and
    // returns the row's text.
    ventana->CampoDevuelto = Titulo;
    ventana->CheckBoxes = marcas;

    QTreeWidget *lista = ventana->lista();
    lista->setColumnCount(1);
    lista->setHeaderLabels({Titulo});
    qsizetype largo = Titulo.size();
    for (const QString &entrada : Opc) {
        QTreeWidgetItem *fila = ventana->agregarFila();
        if (marcas) {
            // The first character is only the mark: "1Rojo" shows Rojo ticked and "0Verde" shows
            // Verde unticked.
            fila->setText(0, entrada.mid(1));
            fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
            fila->setCheckState(0, entrada.startsWith(QLatin1Char('1')) ? Qt::Checked
                                                                         : Qt::Unchecked);
        } else {
            fila->setText(0, entrada);
        }
        largo = std::max(largo, entrada.size());
    }
    lista->sortItems(0, Qt::AscendingOrder);
    ventana->AnchoDeOpciones(largo);
    lista->setColumnWidth(0, std::max(lista->width(), ventana->width() - 8));
    ventana->cajaBusqueda(0)->resize(lista->columnWidth(0), ventana->cajaBusqueda(0)->height());

    ui::mostrarModal(ventana.get());
    // Only a check list hands back Valores; a plain menu leaves the driver's Valores as they were.
    if (marcas)
        Valores = ventana->Valores;
    return ventana->ValorDevuelto;
}

// The ticked texts come back in Valores; the return value is always empty.
QString Lib_ClsCons3::CheckOpciones(const QString &Titulo, const QStringList &, const QStringList &Opc)
{
    listaOpciones(Titulo, Opc, true);
    return QString();
}

QString Lib_ClsCons3::MenuOpciones(const QString &Titulo, const QStringList &Opc)
{
    const QStringList valores = Valores;
    const QString elegido = listaOpciones(Titulo, Opc, false);
    Valores = valores;
    return elegido;
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString &Titulo, const QString &QueArchivo,
                                           const QString &)
{
    QFile archivo(QueArchivo);
    if (!ExisteArchivo2(QueArchivo) || !archivo.open(QIODevice::ReadOnly)) {
        ui::MsgBox(QStringLiteral("No existe el archivo ") + QueArchivo
                       + QStringLiteral(" que desea consultar consulta "),
                   ui::vbOKOnly, QString());
        return QString();
    }
    QStringList lineas;
    while (!archivo.atEnd()) {
        QByteArray linea = archivo.readLine();
        // Trailing CR and LF are both stripped, so Windows and Unix line endings give the same
        // texts.
        while (linea.endsWith('\n') || linea.endsWith('\r'))
            linea.chop(1);
        lineas.append(vb::fromWindows1252(linea));
    }
    archivo.close();
    const QStringList valores = Valores;
    const QString elegido = listaOpciones(Titulo, lineas, false);
    Valores = valores;
    return elegido;
}
