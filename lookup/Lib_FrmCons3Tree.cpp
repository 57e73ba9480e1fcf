/*
 * Shows the rows of the lookup statement as a tree of codes under one root node, and hands back
 * the chosen code, or the checked codes, through ValorDevuelto and Valores. The first show calls
 * Form_Load, which clears Valores and calls armar. armar runs Sql, or the fixed family statement
 * when Sql names v_ta_familias, and hangs each row under its parent: the statement's third column
 * gives it for families, the longest key prefix for anything else. Typing in the search box moves
 * the selection, F5 adds a LIKE filter to Sql and reloads, and checking a node copies its state
 * down its branch. m_propagando is held while the code itself changes nodes, so itemChanged does
 * not run the check handler then.
 */
#include "lookup/Lib_FrmCons3Tree.h"

#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "lookup/TextoConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Key of the root node, and also the prefix of every row's key. A row with code 0102 gets key
// A0102, so the root's key is a prefix of every key.
const QString kRaiz = QStringLiteral("A");
// Serves both as the window title and as the root node's text. It has no dash, so the search
// treats all of it as description.
const QString kTitulo = QStringLiteral("Consulta...");
constexpr int kRolClave = Qt::UserRole;
// Depth of the check copy: a check reaches at most six generations below the clicked node, and
// deeper nodes keep their state.
constexpr int kGeneracionesCopiadas = 6;

// The parent of a family is the greatest shorter code that sorts below it.
const QString kSentenciaFamilias =
    QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ")
    + QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ")
    + QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                     "Len(LTrim(RTrim(b.IdFamilia)))) ")
    + QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where "
                     "IdFamilia<>'' ORDER BY IdFamilia");

QString claveDe(const QTreeWidgetItem *nodo)
{
    // Keys live in column 0 under Qt::UserRole. The visible text is only the code and description
    // for display.
    return nodo->data(0, kRolClave).toString();
}

void recorrer(QTreeWidgetItem *nodo, QList<QTreeWidgetItem *> &orden)
{
    // Pre-order: a node comes before its children. This is why nodo() and the search return the
    // shallowest match within a branch.
    orden.append(nodo);
    for (int i = 0; i < nodo->childCount(); ++i)
        recorrer(nodo->child(i), orden);
}

// Every node of the tree, each before its children.
QList<QTreeWidgetItem *> nodosEnOrden(const QTreeWidget *arbol)
{
    QList<QTreeWidgetItem *> orden;
    for (int i = 0; i < arbol->topLevelItemCount(); ++i)
        recorrer(arbol->topLevelItem(i), orden);
    return orden;
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(kTitulo);

    lblFieldName = new QLabel(QStringLiteral("Buscar:"), this);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    // Editable with NoInsert, so text typed and confirmed in the box is never added to its
    // drop-down list.
    CmbSearch = new QComboBox(this);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch0"));
    CmbSearch->setEditable(true);
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    CmbSearch->setProperty("Tag", QStringLiteral("Descripcion"));
    // The filter lets eventFilter take F5 and the arrow keys before the combo box handles them.
    CmbSearch->installEventFilter(this);

    TreeV = new QTreeWidget(this);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setColumnCount(1);
    TreeV->setRootIsDecorated(true);
    TreeV->setEditTriggers(QAbstractItemView::NoEditTriggers);

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    // Enter accepts through this default button. The other buttons turn off autoDefault so they
    // cannot take that role when focused.
    CmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), this);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdNueva->setAutoDefault(false);

    auto *busqueda = new QHBoxLayout;
    busqueda->addWidget(lblFieldName);
    busqueda->addWidget(CmbSearch, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdAceptar);
    botones->addStretch();
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    botones->addWidget(CmdNueva);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(busqueda);
    principal->addWidget(TreeV, 1);
    principal->addLayout(botones);

    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::cmdCancelar_Click);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdNueva_Click);
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *, int) { CmdAceptar_Click(); });
    // itemChanged also fires for the code's own check changes. TreeV_NodeCheck ignores those
    // through m_propagando.
    connect(TreeV, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *nodo, int) { TreeV_NodeCheck(nodo); });
    connect(CmbSearch, &QComboBox::editTextChanged, this, [this](const QString &) {
        CmbSearch_Change();
    });
    resize(480, 520);
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree()
{
    // Clears the tree with the guard held, so the check handler ignores any change signal raised
    // while the nodes are removed.
    limpiarArbol();
}

void Lib_FrmCons3Tree::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads. Form_Load sets m_cargada too, so a load the caller ran before
    // showing is not repeated here.
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
        CmbSearch->setFocus();
    }
}

void Lib_FrmCons3Tree::limpiarArbol()
{
    m_propagando = true;
    TreeV->clear();
    m_propagando = false;
}

QTreeWidgetItem *Lib_FrmCons3Tree::nodo(const QString &clave) const
{
    // Linear search, case-insensitive, in pre-order. Pass the full key with its root prefix (A
    // plus the code); a missing key returns nullptr.
    for (QTreeWidgetItem *n : nodosEnOrden(TreeV)) {
        if (claveDe(n).compare(clave, Qt::CaseInsensitive) == 0)
            return n;
    }
    return nullptr;
}

void Lib_FrmCons3Tree::Form_Load()
{
    m_cargada = true;
    // Valores is cleared on each load because CmdAceptar_Click only appends to it.
    Valores.clear();
    armar(Sql.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive));
}

QTreeWidgetItem *Lib_FrmCons3Tree::agregarNodo(QTreeWidgetItem *padre, const QString &clave,
                                               const QString &texto)
{
    auto *n = new QTreeWidgetItem();
    n->setText(0, texto);
    n->setData(0, kRolClave, clave);
    // Every node gets a box when CheckBoxes is set, including the root.
    if (CheckBoxes) {
        n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
        n->setCheckState(0, Qt::Unchecked);
    }
    if (padre)
        padre->addChild(n);
    else
        TreeV->addTopLevelItem(n);
    return n;
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias()
{
    armar(true);
}

void Lib_FrmCons3Tree::armar(bool familias)
{
    const QString rutina = familias ? QStringLiteral("ArmarTreeVFamilias")
                                    : QStringLiteral("ArmarTreeVAutomatico");
    // Held for the whole rebuild, and released on both exits, so building and clearing the tree
    // never reach the check handler.
    m_propagando = true;
    TreeV->clear();
    QTreeWidgetItem *raiz = agregarNodo(nullptr, kRaiz, kTitulo);
    raiz->setExpanded(true);
    if (familias)
        Sql = kSentenciaFamilias;

    ado::Recordset rs;
    gDll.AbrirRecordset(Sql, rs, nullptr, 0, 1, -1, true);
    // A statement that failed to open or returned no rows leaves only the root node.
    if (rs.State() != ado::adStateOpen || (rs.Bof() && rs.Eof())) {
        m_propagando = false;
        return;
    }
    const QList<QList<QVariant>> filas = rs.GetRows();
    gDll.CierraRecordset(rs);
    // GetRows is indexed field first, then row, so the row count is the length of field 0's list.
    const int cuantas = filas.isEmpty() ? 0 : int(filas.first().size());

    // Node order: the keys as they were added, for the prefix scan.
    QList<QPair<QString, QTreeWidgetItem *>> nodos{{kRaiz, raiz}};
    QHash<QString, QTreeWidgetItem *> porClave{{kRaiz.toLower(), raiz}};
    for (int r = 0; r < cuantas; ++r) {
        const QVariant codigo = filas.value(0).value(r);
        const QVariant descripcion = filas.value(1).value(r);
        QString error;
        const QString clave = kRaiz + codigo.toString();
        // A null code or a repeated key (compared case-insensitively) is reported. Answering
        // Ignore skips that row; any other answer stops the build and keeps the nodes added so
        // far.
        if (codigo.isNull())
            error = QStringLiteral("Una fila de la consulta no tiene código");
        else if (porClave.contains(clave.toLower()))
            error = QStringLiteral("El código ") + codigo.toString()
                    + QStringLiteral(" está repetido en la consulta");
        if (!error.isEmpty()) {
            const int respuesta = RegistraError({35602, error, QStringLiteral("Lib_FrmCons3Tree")},
                                                BotonesErrorPorDefecto, rutina);
            if (respuesta == ui::vbIgnore)
                continue;
            break;
        }
        QTreeWidgetItem *padre = raiz;
        if (familias) {
            // The third column of the family statement names the parent code. If it is null, or
            // names a code not yet added, the row goes under the root.
            const QVariant relativo = filas.value(2).value(r);
            if (!relativo.isNull())
                padre = porClave.value((kRaiz + relativo.toString()).toLower(), raiz);
        } else {
            // Longest prefix among the keys added so far. With A, A01 and A0102 already present,
            // code 010203 (key A010203) matches all three, and the longest, A0102, becomes its
            // parent. A row whose parent comes later in the result lands higher up.
            int largo = 0;
            for (const auto &[k, n] : std::as_const(nodos)) {
                if (k.size() > largo
                    && clave.left(k.size()).compare(k, Qt::CaseInsensitive) == 0) {
                    largo = int(k.size());
                    padre = n;
                }
            }
        }
        QTreeWidgetItem *n = agregarNodo(padre, clave,
                                         codigo.toString() + QStringLiteral(" - ")
                                             + vb::CStr(descripcion));
        nodos.append({clave, n});
        porClave.insert(clave.toLower(), n);
    }
    m_propagando = false;
}

void Lib_FrmCons3Tree::CmbSearch_Change()
{
    // The first node in pre-order whose code or description starts with the typed text is selected
    // and scrolled into view. An empty box matches the root.
    const QString buscado = CmbSearch->currentText();
    for (QTreeWidgetItem *n : nodosEnOrden(TreeV)) {
        const QString texto = n->text(0);
        // Splits at the first dash, following the code - description text that armar builds. Nodes
        // with no dash, like the root, have an empty code.
        const int guion = texto.indexOf(QLatin1Char('-'));
        const QString codigo = guion < 0 ? QString() : texto.left(guion).trimmed();
        const QString descripcion = guion < 0 ? texto : texto.mid(guion + 1).trimmed();
        if (codigo.startsWith(buscado, Qt::CaseInsensitive)
            || descripcion.startsWith(buscado, Qt::CaseInsensitive)) {
            TreeV->setCurrentItem(n);
            TreeV->scrollToItem(n);
            return;
        }
    }
}

void Lib_FrmCons3Tree::busquedaF5()
{
    // The filter always targets the Descripcion column, whatever the box showed before.
    CmbSearch->setProperty("Tag", QStringLiteral("Descripcion"));
    QString cabeza = Sql;
    QString cola;
    partirEnOrden(Sql, &cabeza, &cola);
    // Any where already in Sql, anywhere in its text, makes the new condition join with and;
    // otherwise it opens a where clause.
    const QString union_ = Sql.contains(QStringLiteral("where"), Qt::CaseInsensitive)
                               ? QStringLiteral(" and ")
                               : QStringLiteral(" where ");
    bool escapado = false;
    // textoLikeSeguro reports through escapado whether it escaped anything, and clausulaEscape
    // adds the matching clause. The pattern is wrapped in % so it matches anywhere in the
    // description.
    const QString patron = textoLikeSeguro(CmbSearch->currentText(), &escapado);
    Sql = cabeza + union_ + QStringLiteral("Descripcion") + QStringLiteral(" like '%") + patron
          + QStringLiteral("%'") + clausulaEscape(escapado) + QLatin1Char(' ') + cola;
    // Clearing the box runs CmbSearch_Change on the old tree before the reload. The filter stays
    // in Sql, so each F5 adds another condition.
    CmbSearch->setEditText(QString());
    Form_Load();
}

void Lib_FrmCons3Tree::CmdNueva_Click()
{
    // Rebuilds from the current Sql, including any F5 filters. Unlike Form_Load it leaves Valores
    // untouched.
    armar(Sql.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive));
}

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem *nodo)
{
    if (m_propagando || !CheckBoxes)
        return;
    // The setCheckState calls below raise itemChanged again, and the flag turns those nested calls
    // away. Parent nodes are never updated.
    m_propagando = true;
    const Qt::CheckState estado = nodo->checkState(0);
    QList<QTreeWidgetItem *> generacion{nodo};
    // Walks breadth-first one generation at a time, copying the clicked node's state to each
    // child.
    for (int g = 0; g < kGeneracionesCopiadas; ++g) {
        QList<QTreeWidgetItem *> siguiente;
        for (QTreeWidgetItem *padre : std::as_const(generacion)) {
            for (int i = 0; i < padre->childCount(); ++i) {
                padre->child(i)->setCheckState(0, estado);
                siguiente.append(padre->child(i));
            }
        }
        generacion = siguiente;
    }
    m_propagando = false;
}

QString Lib_FrmCons3Tree::valorDeTabla(const QString &tabla, const QString &campo,
                                       const QString &codigo, bool *encontrado)
{
    ado::Recordset rs;
    *encontrado = gDll.ExisteEnTabla(tabla, codigo, campo, &rs, 8, QString(), true);
    QString valor;
    if (*encontrado)
        valor = vb::CStr(rs.Fields().Item(CampoDevuelto).Value());
    if (rs.State() == ado::adStateOpen)
        rs.Close();
    return valor;
}

void Lib_FrmCons3Tree::CmdAceptar_Click()
{
    const QString tipo = CampoDevuelto.toUpper();
    if (CheckBoxes) {
        // Gathers checked nodes in tree order. The code is the key without its root prefix.
        for (QTreeWidgetItem *n : nodosEnOrden(TreeV)) {
            if (n->checkState(0) != Qt::Checked)
                continue;
            const QString codigo = claveDe(n).mid(1);
            // IDFAMILIA and CODIGO return the code itself. IDPOSICION returns the table value only
            // when found. Any other CampoDevuelto collects nothing.
            if (tipo == QLatin1String("IDFAMILIA") || tipo == QLatin1String("CODIGO")) {
                Valores.append(codigo.trimmed());
            } else if (tipo == QLatin1String("IDPOSICION")) {
                bool encontrado = false;
                const QString valor = valorDeTabla(QStringLiteral("MA_POSICIONES"),
                                                   QStringLiteral("IDPOSICION"), codigo,
                                                   &encontrado);
                if (encontrado)
                    Valores.append(valor);
            }
        }
        accept();
        return;
    }
    QTreeWidgetItem *actual = TreeV->currentItem();
    // With nothing selected the error is shown and the window stays open.
    if (!actual) {
        RegistraError({91, QStringLiteral("No hay ningún elemento seleccionado"),
                       QStringLiteral("Lib_FrmCons3Tree")},
                      BotonesErrorPorDefecto, QStringLiteral("CmdAceptar_Click"));
        return;
    }
    const QString codigo = claveDe(actual).mid(1);
    bool encontrado = false;
    if (tipo == QLatin1String("IDFAMILIA")) {
        const QString v = valorDeTabla(QStringLiteral("@admin_V_TA_FAMILIAS"),
                                       QStringLiteral("IDFAMILIA"), codigo, &encontrado);
        ValorDevuelto = encontrado ? v : QString();
    } else if (tipo == QLatin1String("IDPOSICION")) {
        const QString v = valorDeTabla(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"),
                                       codigo, &encontrado);
        ValorDevuelto = encontrado ? v : QString();
    } else if (tipo == QLatin1String("CODIGO")) {
        // A code missing from TA_CCOSTO is looked up again in MA_CUENTAS. If neither has it, the
        // result is empty.
        QString v = valorDeTabla(QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO"), codigo,
                                 &encontrado);
        if (!encontrado)
            v = valorDeTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), codigo,
                             &encontrado);
        ValorDevuelto = encontrado ? v : QString();
    }
    // For an unrecognised CampoDevuelto, ValorDevuelto is left as it was and the window still
    // closes as accepted.
    accept();
}

void Lib_FrmCons3Tree::cmdCancelar_Click()
{
    ValorDevuelto.clear();
    CmpsDevueltos.clear();
    Valores.clear();
    // Calls the base class directly because the overridden reject() calls this method, which would
    // otherwise loop.
    QDialog::reject();
}

void Lib_FrmCons3Tree::reject()
{
    // Escape and window closing go through the same clearing as the Cancel button.
    cmdCancelar_Click();
}

bool Lib_FrmCons3Tree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CmbSearch && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_F5) {
            busquedaF5();
            return true;
        }
        // These keys only move focus to the tree and are consumed, so the press that moves focus
        // does not move the tree's selection.
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageDown
            || tecla == Qt::Key_PageUp) {
            TreeV->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
