/*
 * Builds the statement of a lookup by partial text and runs it through the shared lookup driver.
 * ArmarConsultaLike finds the table's record in the masks file, creating a consignment record once
 * when none exists. It then merges the record's filter with the caller's condition and picks a
 * statement shape per entity, setting the driver's returned column along the way; it returns a
 * plan instead of running anything. SubConsultaLike runs the plan with ConsultaSearch and copies
 * ValorDevuelto back, splitting a recipient's composite id into parts.
 */
#include "lookup/SubConsultaLike.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascarasConsulta.h"
#include "lookup/TextoConsulta.h"
#include "platform/ui/Operador.h"

#include <QFileInfo>

namespace {

bool igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

void avisoSinCampos(const QString &que)
{
    ui::MsgBox(QStringLiteral("No hay seleccionados campos personalizados para la consulta de ") + que,
               ui::vbCritical, QStringLiteral("Aviso al Operador"));
}

// Column list and first column of a mask; a mask of a single column has no first column,
// which goes to the operator as an error of the routine.
bool camposDe(const QString &tabla, QString &C, QString &F)
{
    // The loop repeats only on Retry, which reads the masks file again; Ignore goes on with the
    // single-column list and an empty F, and any other answer abandons the lookup.
    for (;;) {
        // Clearing C makes a missing record yield "*" rather than the previous attempt's list.
        C.clear();
        if (ObtieneCamposConsulta(tabla, C, F))
            return true;
        const ErrorInfo err{5,
                            QStringLiteral("La consulta de ") + tabla
                                + QStringLiteral(" tiene una sola columna: no se puede elegir la columna de búsqueda"),
                            QStringLiteral("SubConsultaLike")};
        const int respuesta = RegistraError(err, BotonesErrorPorDefecto,
                                            QStringLiteral("SubConsultaLike"));
        if (respuesta == ui::vbIgnore)
            return true;
        if (respuesta != ui::vbRetry)
            return false;
    }
}

// A blank condition adds nothing; K = "Dada_De_Baja = 0" gives " AND Dada_De_Baja = 0".
QString colaAnd(const QString &K)
{
    return K.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + K;
}

QString colaWhere(const QString &K)
{
    return K.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + K;
}

} // namespace

// Tabla and Texto are in-out: STK_MA_ARTICULOS becomes V_MA_ARTICULOS, a client or supplier title
// text is cleared, and article LIKE lookups turn spaces into %.
PlanConsultaLike ArmarConsultaLike(QString &Tabla, QString &Texto, bool PorCodigo,
                                   const QString &Condicion)
{
    using Entidad = PlanConsultaLike::Entidad;
    PlanConsultaLike plan;
    Lib_ClsCons3 &driver = gConsulta();

    const bool conImagen = esSi(Cfg(QStringLiteral("ConsultaArticuloConImagen")));
    QString n;
    QString K;
    QString T0;
    bool deNuevo = false;
    // Runs at most twice: a second pass happens only when the file exists, holds no record for
    // Tabla, and GeneraMascaraTropa has just had one chance to append it; row limit, condition and
    // T0 are reset on each pass.
    for (;;) {
        n = QString::number(limiteFilas(Cfg(QStringLiteral("TopConsArt"))));
        K = Condicion;
        T0 = Tabla;
        if (igual(Tabla, "STK_MA_ARTICULOS"))
            Tabla = QStringLiteral("V_MA_ARTICULOS");
        if (Texto.compare(TextoTituloClientes, Qt::CaseInsensitive) == 0)
            Texto.clear();
        if (Texto.compare(TextoTituloProveedores, Qt::CaseInsensitive) == 0)
            Texto.clear();
        const bool hayArchivo = QFileInfo(driver.gRutaMascaraConsultas).isFile();
        MascaraConsulta mascara;
        if (hayArchivo && BuscarMascaraConsulta(driver.gRutaMascaraConsultas, Tabla, &mascara)) {
            // A refused record ends the lookup without a statement; the operator has already been
            // told why.
            if (!MascaraConsultaAdmitida(mascara))
                return plan;
            // The record's filter goes first: M = "Activo = 1" and Condicion = "Zona = 3" give
            // "Activo = 1 and Zona = 3"; either one alone is used as is.
            const QString M = limpiarCampoMascara(mascara.Filtro);
            if (K.isEmpty())
                K = M;
            else if (!M.isEmpty())
                K = M + QStringLiteral(" and ") + K;
            break;
        }
        if (!hayArchivo || deNuevo)
            break;
        GeneraMascaraTropa(Tabla);
        deNuevo = true;
    }

    const QString T = Texto.trimmed();
    bool escapado = false;
    // escapado reports whether the pattern needed escaping, and clausulaEscape turns that into the
    // text placed after every LIKE built from this pattern.
    const QString patron = textoLikeSeguro(T, &escapado);
    const QString escape = clausulaEscape(escapado);
    // With a pattern ana this reads " LIKE '%ana%'" plus the escape text, matching the text
    // anywhere.
    const QString contiene = QStringLiteral(" LIKE '%") + patron + QStringLiteral("%'") + escape;
    QString C;
    QString F;

    // Clients always add Dada_De_Baja = 0 to any other condition, and the text is searched in the
    // mask's first column or in NUMERO_DOCUMENTO.
    if (igual(Tabla, "VT_CLIENTES") || igual(Tabla, "VT_CLIENTESvs")) {
        plan.entidad = Entidad::Clientes;
        K = K.trimmed().isEmpty() ? QStringLiteral("Dada_De_Baja = 0")
                                  : K + QStringLiteral(" and Dada_De_Baja = 0");
        driver.CampoDevuelto = QStringLiteral("CODIGO");
        if (!camposDe(QStringLiteral("VT_CLIENTES"), C, F))
            return plan;
        // Without a usable mask the operator is warned, yet every column of VT_CLIENTES is still
        // queried without text or condition; restaurarTabla false keeps SubConsultaLike from
        // reading a result or restoring Tabla.
        if (C == QLatin1String("*")) {
            avisoSinCampos(QStringLiteral("Clientes"));
            plan.consultar = true;
            plan.restaurarTabla = false;
            plan.sentencia = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C
                             + QStringLiteral(" FROM VT_CLIENTES  with(nolock) ");
            return plan;
        }
        if (!Texto.isEmpty())
            plan.sentencia = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C
                             + QStringLiteral(" FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE (")
                             + F + contiene + QStringLiteral(" OR NUMERO_DOCUMENTO") + contiene
                             + QStringLiteral(") ") + colaAnd(K);
        else
            plan.sentencia = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C
                             + QStringLiteral(" FROM ") + Tabla + QStringLiteral(" with(nolock)  ")
                             + colaWhere(K);
        plan.consultar = true;
        return plan;
    }

    // FROM and the mask use T0, Tabla before the rename in the last pass, so a stock lookup keeps
    // STK_MA_ARTICULOS and its stock columns while this branch is chosen by V_MA_ARTICULOS.
    if (igual(Tabla, "V_MA_ARTICULOS")) {
        plan.entidad = Entidad::Articulos;
        plan.conColeccion = true;
        // When ExigeClaveConsultaLike is set, an empty text runs nothing and no whole-article
        // listing is offered.
        if (T.isEmpty() && ExigeClaveConsultaLike) {
            ui::MsgBox(QStringLiteral("Atención, por la gran cantidad de Artículos existentes al "
                                      "consultar se debe ingresar al menos parte de la clave..."),
                       ui::vbQuestion, QStringLiteral("Aviso al Operador"));
            plan.restaurarTabla = false;
            return plan;
        }
        driver.CampoDevuelto = QStringLiteral("IDARTICULO");
        // A condition naming idlista joins the price view on IdArticulo, and later points the
        // PRECIO columns at it.
        const bool conLista = K.contains(QStringLiteral("idlista"), Qt::CaseInsensitive);
        const QString J = conLista ? QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + T0
                                         + QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ")
                                   : QString();
        const bool listado = Texto.isEmpty();
        const bool porCodigo = !listado && PorCodigo;
        // A lookup by code replaces the whole condition, both the mask filter and Condicion, and
        // searches IdArticulo.
        if (porCodigo)
            K = QStringLiteral("SUSPENDIDO = 0");
        if (!camposDe(T0, C, F))
            return plan;
        if (conImagen)
            C += C.contains(QStringLiteral("STK_MA_ARTICULOS"), Qt::CaseInsensitive)
                     ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
                     : QStringLiteral(",RutaImagen ");
        // Both qualified spellings of PRECIO are pointed at V_MA_PRECIOS, case ignored; an
        // unqualified PRECIO is left as it is.
        if (K.contains(QStringLiteral("idlista"), Qt::CaseInsensitive)) {
            C = C.replace(QStringLiteral("STK_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"),
                          Qt::CaseInsensitive)
                    .trimmed();
            C = C.replace(QStringLiteral("V_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"),
                          Qt::CaseInsensitive)
                    .trimmed();
        }
        const bool like = esSi(Cfg(QStringLiteral("UsaConsultaLIKE")));
        QString patronArticulo = patron;
        if (porCodigo) {
            F = QStringLiteral("IdArticulo");
        } else if (!listado && like) {
            Texto.replace(QLatin1Char(' '), QLatin1Char('%'));
            patronArticulo.replace(QLatin1Char(' '), QLatin1Char('%'));
        }
        // With no text the first n rows under the condition are listed; LIKE mode matches the text
        // anywhere, and otherwise the column must start with it.
        if (listado) {
            plan.sentencia = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C
                             + QStringLiteral(" FROM ") + T0 + QStringLiteral("  with(nolock) ") + J
                             + (K.trimmed().isEmpty() ? QString() : QStringLiteral(" where ") + K);
        } else if (like) {
            plan.sentencia = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C
                             + QStringLiteral(" FROM ") + T0 + QStringLiteral(" with(nolock)  ") + J
                             + QStringLiteral(" WHERE ") + F + QStringLiteral(" LIKE '%")
                             + patronArticulo + QStringLiteral("%'") + escape + QLatin1Char(' ')
                             + colaAnd(K);
        } else {
            plan.sentencia = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C
                             + QStringLiteral(" FROM ") + T0 + QStringLiteral("  with(nolock) ") + J
                             + QStringLiteral(" WHERE ") + F + QStringLiteral(" LIKE '")
                             + patronArticulo + QStringLiteral("%'") + escape + QLatin1Char(' ')
                             + colaAnd(K);
        }
        plan.consultar = true;
        return plan;
    }

    // Recipients use a fixed column list instead of a mask, and their Id joins Cliente, Codigo and
    // Sucursal, which SubConsultaLike later splits by position.
    if (igual(Tabla, "MA_DESTINATARIOS")) {
        plan.entidad = Entidad::Destinatarios;
        plan.conColeccion = true;
        driver.CampoDevuelto = QStringLiteral("ID");
        const QString cabeza = QStringLiteral(
            "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios ");
        plan.sentencia = !Texto.isEmpty()
                             ? cabeza + QStringLiteral("WHERE Nombre") + contiene
                                   + QStringLiteral("  ") + colaAnd(K)
                             : cabeza + colaWhere(K);
        plan.consultar = true;
        return plan;
    }

    // Entities read from their mask, and any other table.
    enum class Forma { Proveedores, Cuentas, General };
    Forma forma = Forma::General;
    QString desde = Tabla;
    QString mascaraDe = Tabla;
    QString aviso = Tabla;
    // When probarAsterisco is off, a lookup with no mask still runs, using a built-in column list.
    bool probarAsterisco = true;
    // For tables with no branch of their own, the returned column is the mask's first column,
    // known only after camposDe.
    bool campoDespues = false;
    if (igual(Tabla, "VT_PROVEEDORES")) {
        plan.entidad = Entidad::Proveedores;
        // Suppliers get Dada_De_Baja = 0 only when no other condition exists, unlike clients.
        if (K.trimmed().isEmpty())
            K = QStringLiteral("Dada_De_Baja = 0");
        driver.CampoDevuelto = QStringLiteral("CODIGO");
        forma = Forma::Proveedores;
        desde = mascaraDe = QStringLiteral("VT_PROVEEDORES");
        aviso = QStringLiteral("Proveedores");
    } else if (igual(Tabla, "MA_CONTACTOS")) {
        driver.CampoDevuelto = QStringLiteral("idContacto");
        forma = Forma::Proveedores;
        desde = mascaraDe = QStringLiteral("MA_CONTACTOS");
        aviso = QStringLiteral("Contactos");
    } else if (igual(Tabla, "MA_CUENTAS")) {
        driver.CampoDevuelto = QStringLiteral("CODIGO");
        forma = Forma::Cuentas;
        aviso = QStringLiteral("Cuentas");
    } else if (igual(Tabla, "VT_MAPINFO_CALLES")) {
        driver.CampoDevuelto = QStringLiteral("STREET");
        forma = Forma::Cuentas;
        probarAsterisco = false;
    } else if (igual(Tabla, "MAPINFO_LOCALIDADES")) {
        driver.CampoDevuelto = QStringLiteral("LOCALIDAD");
        forma = Forma::Cuentas;
        probarAsterisco = false;
    } else if (igual(Tabla, "V_MA_EMAIL")) {
        driver.CampoDevuelto = QStringLiteral("EVENTO");
        forma = Forma::Proveedores;
        desde = mascaraDe = QStringLiteral("V_MA_EMAIL");
        probarAsterisco = false;
    } else if (igual(Tabla, "V_MV_TROPA")) {
        plan.entidad = Entidad::Tropa;
        plan.conColeccion = true;
        driver.CampoDevuelto = QStringLiteral("DTE");
        mascaraDe = QStringLiteral("V_MV_TROPA");
        aviso = QStringLiteral("Tropas");
        // Consignments collect DTE and id through CmpsDevueltos, and their statement adds id after
        // the mask columns; SubConsultaLike passes the second entry of Valores to Adicional1.
        driver.CmpsDevueltos.append(QStringLiteral("DTE"));
        driver.CmpsDevueltos.append(QStringLiteral("id"));
    } else if (igual(Tabla, "V_TA_TECNICOS")) {
        driver.CampoDevuelto = QStringLiteral("IDTECNICO");
        aviso = QStringLiteral("Técnicos");
    } else {
        campoDespues = true;
    }

    if (!camposDe(mascaraDe, C, F))
        return plan;
    if (campoDespues)
        driver.CampoDevuelto = F;
    // With no record, C comes back "*" and F empty, so streets fall back to " STREET " for both
    // and localities to their fixed list.
    if (igual(Tabla, "VT_MAPINFO_CALLES")) {
        if (F.isEmpty())
            F = QStringLiteral(" STREET ");
        if (C == QLatin1String("*") || C.isEmpty())
            C = QStringLiteral(" STREET ");
    } else if (igual(Tabla, "MAPINFO_LOCALIDADES")) {
        if (F.isEmpty())
            F = QStringLiteral(" LOCALIDAD ");
        if (C == QLatin1String("*") || C.isEmpty())
            C = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
    } else if (igual(Tabla, "V_MA_EMAIL")) {
        if (C == QLatin1String("*"))
            C = QStringLiteral("Evento");
        if (F.isEmpty())
            F = QStringLiteral("Evento");
    } else if (plan.entidad == Entidad::Tropa) {
        F = QStringLiteral("DTe");
    }
    if (probarAsterisco && C == QLatin1String("*")) {
        avisoSinCampos(aviso);
        plan.restaurarTabla = false;
        return plan;
    }

    // The four shapes share this head and differ only in FROM table, spacing and, for
    // consignments, the extra id column.
    const QString cabeza = QStringLiteral("SELECT top ") + n + QLatin1Char(' ') + C;
    if (plan.entidad == Entidad::Tropa) {
        plan.sentencia = !Texto.isEmpty()
                             ? cabeza + QStringLiteral(", id FROM ") + Tabla
                                   + QStringLiteral("  with(nolock) WHERE ") + F + contiene + colaAnd(K)
                             : cabeza + QStringLiteral(",id FROM ") + Tabla
                                   + QStringLiteral("  with(nolock) ") + colaWhere(K);
    } else if (forma == Forma::Proveedores) {
        plan.sentencia = !Texto.isEmpty()
                             ? cabeza + QStringLiteral(" FROM ") + desde
                                   + QStringLiteral("  with(nolock) WHERE ") + F + contiene + colaAnd(K)
                             : cabeza + QStringLiteral(" FROM ") + desde
                                   + QStringLiteral("  with(nolock) ") + colaWhere(K);
    } else if (forma == Forma::Cuentas) {
        plan.sentencia = !Texto.isEmpty()
                             ? cabeza + QStringLiteral(" FROM ") + Tabla
                                   + QStringLiteral("  with(nolock)   WHERE ") + F + contiene
                                   + colaAnd(K)
                             : cabeza + QStringLiteral(" FROM ") + Tabla
                                   + QStringLiteral("  with(nolock) ") + colaWhere(K);
    } else {
        plan.sentencia = !Texto.isEmpty()
                             ? cabeza + QStringLiteral(" FROM ") + Tabla
                                   + QStringLiteral(" with(nolock)    WHERE ") + F + contiene
                                   + colaAnd(K)
                             : cabeza + QStringLiteral(" FROM ") + Tabla
                                   + QStringLiteral(" with(nolock)  ") + colaWhere(K);
    }
    plan.consultar = true;
    return plan;
}

void SubConsultaLike(QString &Tabla, QString &Texto, QString &Resultado, qint16,
                     bool PorCodigo, const QString &Condicion, QString *Adicional1,
                     QString *Adicional2, QString *Adicional3)
{
    const QString T0 = Tabla;
    const PlanConsultaLike plan = ArmarConsultaLike(Tabla, Texto, PorCodigo, Condicion);
    if (!plan.consultar)
        return;
    Lib_ClsCons3 &driver = gConsulta();
    // Plans flagged conColeccion pass the driver's CmpsDevueltos list; the rest pass nullptr.
    driver.ConsultaSearch(plan.sentencia, plan.conColeccion ? &driver.CmpsDevueltos : nullptr);
    // Plans with restaurarTabla off skip both reading the result and restoring Tabla.
    if (!plan.restaurarTabla)
        return;
    using Entidad = PlanConsultaLike::Entidad;
    // The id is cut by fixed positions: 4 characters of client from 0, 16 of code from 4 and 6 of
    // branch from 20, each trimmed; Resultado takes the code, Adicional3 the client and Adicional1
    // the branch.
    if (plan.entidad == Entidad::Destinatarios) {
        const QString id = driver.ValorDevuelto;
        // A blank id clears Resultado and leaves the additional outputs untouched.
        if (id.trimmed().isEmpty()) {
            Resultado.clear();
        } else {
            if (Adicional3)
                *Adicional3 = id.mid(0, 4).trimmed();
            Resultado = id.mid(4, 16).trimmed();
            if (Adicional1)
                *Adicional1 = id.mid(20, 6).trimmed();
            if (Adicional2)
                Adicional2->clear();
        }
    } else {
        Resultado = driver.ValorDevuelto.trimmed();
        if (plan.entidad == Entidad::Tropa && Adicional1)
            *Adicional1 = driver.Valores.value(1);
    }
    // Tabla is handed back only on this path; early returns leave it as ArmarConsultaLike rewrote
    // it.
    Tabla = T0;
}
