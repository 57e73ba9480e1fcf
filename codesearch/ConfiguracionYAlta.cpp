// The set-up of the code search box for a table, and the direct add of a new code with the
// accounting input rows of a new motive.
#include "codesearch/BusquedaCodigo.h"

#include "codesearch/SentenciasBusqueda.h"
#include "codesearch/TablasBusqueda.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace {

// Ties a task code that the user must hold to the tables whose direct add it allows, and to the
// width that a new code is right-justified to.
struct TablaAlta {
    const char *tarea;
    std::initializer_list<const char *> tablas;
    qint16 largo;
};

// tablaAlta returns the first entry whose list names the table, ignoring case. "v_ta_rubros", for
// example, maps to task D010301 and width 4.
const TablaAlta kTablasAlta[] = {
    {"D010301",
     {"TA_ESTADOS", "TA_CCOSTO", "TA_CLASIFICACIONES", "TA_TIPOVEHICULO", "TA_MARCAVEHICULO", "TA_PAISES",
      "TA_TIPICOS", "TA_TIPODOCUMENTO", "V_TA_Bancos", "V_Ta_Cajas", "V_TA_Categoria", "V_TA_Cpra_Vta",
      "V_TA_DEPOSITO", "V_TA_DESTINO", "V_TA_MotivoCpra", "V_TA_MotivoStock", "V_TA_MotivoVta", "V_TA_Origen",
      "V_TA_Rubros", "V_TA_STATUS", "V_TA_Tecnicos", "V_TA_TIPOACEITES", "V_TA_TipoArticulo", "V_TA_Unidad",
      "V_TA_UnidadNegocio"},
     4},
    {"D010180", {"V_MA_MANTENIMIENTOS"}, 25},
    {"D010160", {"V_TA_VENDEDORES"}, 4},
};

const TablaAlta *tablaAlta(const QString &tabla)
{
    for (const TablaAlta &t : kTablasAlta)
        for (const char *nombre : t.tablas)
            if (tabla.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
                return &t;
    return nullptr;
}

// Shown by every failure of imgMas_Click, followed by the table name and the insert statement once
// it has been built.
const QString kErrorAlta = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.");

} // namespace

// ---- Set-up for a table ----

bool BusquedaCodigo::BusquedaDisponible(QString &TB)
{
    // The Tag is set before the global disable check, so ClsDatosOk can still see "FECHA" and
    // apply the date mask even when searching is off.
    m_txt->setProperty("Tag", TB);
    if (DeshabilitarBCTodos)
        return false;
    m_calendario->setHidden(true);
    m_tabla = TB.trimmed();
    m_busquedaCerrada = false;

    // Both rule passes work on this copy. The members, and the by-reference TB, take its values
    // after each pass, so the table rules see what the name rules produced.
    ConfiguracionTabla c;
    c.TB = TB;
    c.Tabla = m_tabla;
    c.CampoCodigo = m_campoCodigo;
    c.CampoDescripcion = m_campoDescripcion;
    AplicarReglasNombre(c);
    m_tabla = c.Tabla;
    m_campoCodigo = c.CampoCodigo;
    m_campoDescripcion = c.CampoDescripcion;
    TB = c.TB;
    if (c.ModoFecha) {
        CargarCalendario();
        // The sheet is laid out now, not at the host's next resize: until then it would be cut
        // off by the box's list-mode size.
        disponer();
    }
    if (c.Articulos && DeshabilitarBCArticulos) {
        // With m_reglaHallada cleared, the box returns before the table rules run.
        m_reglaHallada = false;
        return false;
    }

    AplicarReglasTabla(c);
    m_tabla = c.Tabla;
    m_campoCodigo = c.CampoCodigo;
    m_campoDescripcion = c.CampoDescripcion;
    m_filtroAdicional = c.FiltroAdicional;
    m_reglaHallada = c.ReglaHallada;
    bool resultado = c.Resultado;
    if (c.FiltroVendedor && !filtroVendedor()) {
        // Without the salesperson's filter the search would show every customer.
        m_busquedaCerrada = true;
        resultado = false;
    }
    // The connection is opened here because AltaDisponible's rights check needs it.
    if (!m_conectado)
        AbrirConexion();
    m_mas->setHidden(!AltaDisponible());
    m_txt->setMaxLength(50);
    if (!m_tabla.isEmpty() && !Buscar.isEmpty())
        m_txt->setText(Buscar.trimmed());
    return resultado;
}

bool BusquedaCodigo::filtroVendedor()
{
    // With no user of the box, no filter is added and the search stays open.
    const QString usuario = funciones().ValorSinNulo(Usuario).toString().trimmed();
    if (usuario.isEmpty())
        return true;
    if (!m_conectado)
        AbrirConexion();
    // A missing connection or a failed query returns false, which closes the search in
    // BusquedaDisponible.
    if (!m_conectado)
        return false;
    ado::Recordset rs;
    if (!rs.Open(enMotor(SentenciaVendedor(Usuario)), *m_conexion))
        return false;
    // A user who is not found, or who has no salesperson, leaves the filter unchanged. Otherwise "
    // and IDVENDEDOR = '...'" is appended to m_filtroAdicional.
    if (rs.State() != ado::adStateOpen || rs.Bof())
        return true;
    const QString vendedor = FieldVal(rs.Fields()["IdVendedor"].Value()).toString();
    if (!vendedor.isEmpty())
        m_filtroAdicional += FiltroDeVendedor(vendedor);
    return true;
}

// ---- Direct add ----

bool BusquedaCodigo::AltaDisponible()
{
    // The width is set back to 4 before any early return, so a table with no add entry always
    // leaves 4.
    m_largoCodigo = 4;
    const TablaAlta *t = tablaAlta(m_tabla);
    // A table the set-up did not know has no columns to write.
    if (!t || !m_reglaHallada || m_campoCodigo.isEmpty() || m_campoDescripcion.isEmpty())
        return false;
    // This width is 25 for V_MA_MANTENIMIENTOS and 4 for the other listed tables.
    m_largoCodigo = t->largo;
    // A box without its own user answers to the rights of the user logged in; with nobody
    // logged in the add is not offered.
    QString usuario = funciones().ValorSinNulo(Usuario).toString();
    if (usuario.trimmed().isEmpty())
        usuario = UsuarioActual;
    if (usuario.trimmed().isEmpty())
        return false;
    return tieneTarea(QLatin1String(t->tarea), usuario);
}

bool BusquedaCodigo::tieneTarea(const QString &tarea, const QString &usuario)
{
    if (!m_conectado || !m_conexion)
        return false;
    ado::Recordset rs;
    if (!rs.Open(enMotor(SentenciaTarea(tarea, usuario)), *m_conexion))
        return false;
    // The task counts as held when the query returns at least one row.
    return rs.State() == ado::adStateOpen && !rs.Bof();
}

QString BusquedaCodigo::siguienteCodigoLibre(const QString &maximo, bool &ok)
{
    ok = false;
    // A null maximum, meaning the table had none, starts the numbering at 1. Otherwise the next
    // number after it is used; for example, "  12" with width 4 gives "  13", then "  14" if "
    // 13" is taken.
    double numero = maximo.isNull() ? 1.0 : vb::Val(maximo) + 1.0;
    ado::Recordset rs;
    for (;;) {
        numero = std::nearbyint(numero);
        // The search gives up, with ok false, past the largest qint32. A failed query also ends
        // it.
        if (numero > std::numeric_limits<qint32>::max())
            return QString();
        const QString codigo = QString::number(qint64(numero)).rightJustified(m_largoCodigo, QLatin1Char(' '));
        // The highest code leaves out codes that begin with another digit; a code already
        // taken is skipped.
        if (rs.State() == ado::adStateOpen)
            rs.Close();
        if (!rs.Open(enMotor(SentenciaCodigoOcupado(m_tabla, m_campoCodigo, codigo)), *m_conexion))
            return QString();
        if (rs.Bof()) {
            ok = true;
            return codigo;
        }
        numero += 1.0;
    }
}

void BusquedaCodigo::imgMas_Click()
{
    const QString tecleado = m_txt->text().trimmed();
    // An empty text or an unset table does nothing and shows no message.
    if (tecleado.isEmpty() || m_tabla.trimmed().isEmpty())
        return;
    QString insercion;
    auto fallo = [&] {
        ui::MsgBox(kErrorAlta + QStringLiteral("\r\n") + m_tabla + insercion, ui::vbOKOnly);
    };
    if (!m_conexion || m_conexion->State() != ado::adStateOpen)
        return fallo();
    ado::Connection &cnn = *m_conexion;

    ado::Recordset rs;
    if (!rs.Open(enMotor(SentenciaDuplicado(m_tabla, m_campoDescripcion, tecleado)), cnn))
        return fallo();
    // A stored description that equals the typed text after trimming stops the add. The user is
    // sent back to the list instead.
    if (rs.State() == ado::adStateOpen && !rs.Bof()) {
        ui::MsgBox(QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"), ui::vbOKOnly);
        return;
    }
    rs.Close();
    if (!rs.Open(enMotor(SentenciaMaximo(m_tabla, m_campoCodigo)), cnn))
        return fallo();
    QString maximo;
    // A Null maximum leaves maximo as a null string, so siguienteCodigoLibre starts at 1.
    if (rs.State() == ado::adStateOpen && !rs.Bof()) {
        const QVariant v = rs.Fields()[m_campoCodigo].Value();
        if (!v.isNull())
            maximo = v.toString();
    }
    bool ok = false;
    const QString nuevo = siguienteCodigoLibre(maximo, ok);
    if (!ok)
        return fallo();
    QString descripcion = m_txt->text().trimmed().left(50);
    descripcion = funciones().QuitarCaracteres(descripcion, QStringLiteral(","), QStringLiteral("'"));
    insercion = SentenciaAlta(m_tabla, m_campoCodigo, m_campoDescripcion, nuevo, descripcion, Cuenta,
                              QDate::currentDate(), cnn.engine());

    // The new row and its input rows are written together or not at all.
    if (cnn.BeginTrans() == 0)
        return fallo();
    int filas = 0;
    if (!cnn.Execute(enMotor(insercion), &filas)) {
        cnn.RollbackTrans();
        return fallo();
    }
    // The insert ran but wrote no row. The transaction is rolled back and the statement is shown
    // on its own line.
    if (filas < 1) {
        cnn.RollbackTrans();
        ui::MsgBox(kErrorAlta + QStringLiteral("\r\n") + m_tabla + QStringLiteral("\r\n") + insercion, ui::vbOKOnly);
        return;
    }
    InputsMotivo inputs;
    // Only V_TA_MotivoVta and V_TA_MotivoCpra have input rows. For any other table, the code alone
    // is committed.
    if (InputsDeMotivo(m_tabla, &inputs)) {
        if (!CopiarInputsMotivo(inputs, nuevo)) {
            cnn.RollbackTrans();
            return fallo();
        }
    }
    if (!cnn.CommitTrans()) {
        cnn.RollbackTrans();
        return fallo();
    }
    // Only after the commit does the box take the new code as its text.
    m_txt->setText(nuevo);
    ObtieneCodigo(true);
}

bool BusquedaCodigo::CopiarInputsMotivo(const InputsMotivo &inputs, const QString &nuevoCodigo)
{
    ado::Connection &cnn = *m_conexion;
    ado::Recordset plantilla;
    // The template is the first row of the input table. Its values are copied for the new motive
    // once for each condIva from 1 to 8, padded to width 4 as "   1", and the eight inserts run as
    // one batch inside the caller's transaction.
    if (!plantilla.Open(enMotor(inputs.plantilla), cnn))
        return false;
    if (plantilla.State() != ado::adStateOpen || plantilla.Bof())
        return true;
    QList<QVariant> valores;
    for (const QString &columna : inputs.copiadas) {
        const ado::Field f = plantilla.Fields()[columna];
        // A listed column missing from the template fails the copy, and the caller then rolls back
        // the whole add.
        if (!f.isValid())
            return false;
        valores << f.Value();
    }
    QString lote;
    for (int cond = 1; cond <= 8; ++cond) {
        const QString condIva = QString::number(cond).rightJustified(4, QLatin1Char(' '));
        lote += QStringLiteral("\r\n")
            + enMotor(SentenciaInputMotivo(inputs, nuevoCodigo, condIva, valores, cnn.engine()));
    }
    return cnn.Execute(lote);
}
