/*
 * Checks a login against TA_USUARIOS, maps the suite's variant programs to the program their menu
 * entry lives under, and writes one access-log row per start to Control_Acceso. All queries run on
 * the shared connection gDll. On success, ValidarUsuario sets the shared UsuarioActual and
 * administrator flags. RegistrarIngreso reads UsuarioActual and falls back to the connection's
 * user while it is still empty, so calling it after a login records the signed-in name.
 */
#include "startup/AccesoUsuario.h"

#include "core/config/Auditoria.h"
#include "core/config/Lotes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "lookup/TextoConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/vb/Format.h"
#include "startup/ArchivoConfiguracion.h"

#include <QDateTime>

namespace {

// Pairs a variant program name with the program whose menu entry it shares.
struct Variante {
    const char *programa;
    const char *menu;
};

// The suite's variant programs and the program their menu entry is registered under.
constexpr Variante kVariantes[] = {
    {"VENTAS2", "VENTAS"},       {"VENTASH", "VENTAS"},         {"VENTASFISCAL", "VENTAS"},
    {"VENTASTPV", "VENTAS"},     {"COMPRAS2", "COMPRAS"},       {"COMPRASH", "COMPRAS"},
    {"PEDIDOS2", "PEDIDOS"},     {"STOCK2", "STOCK"},           {"TESORERIA2", "TESORERIA"},
    {"CONTABILIDADH", "CONTABILIDAD"}, {"CAJAH", "CAJA"},       {"LISTADOS", "REPORTES"},
};

// Utility, interface, timer, enquiry and report programs: they log the start without a task.
constexpr const char *kSinTarea[] = {
    "UTILIDADES", "INTERFACES", "TEMPORIZADOR", "CONSULTAS", "REPORTES",
    "EXPORTADOR", "IMPORTADOR", "ACTUALIZADOR", "MONITOR", "INFORMES",
};
// The backup program logs nothing.
constexpr const char *kSinRegistro = "RESPALDO";

// Every name comparison in this file ignores case, so "ventas2" maps the same as "VENTAS2".
bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sinTarea(const QString &programa)
{
    for (const char *nombre : kSinTarea)
        if (igual(programa, QString::fromLatin1(nombre)))
            return true;
    return false;
}

// Turns a value into an SQL literal through the connection's SQLValue, with an apostrophe as the
// delimiter.
QString texto(const DB_Dll &db, const QString &valor)
{
    return db.SQLValue(valor, QStringLiteral("'")).toString();
}

// Finds the menu task through which the current user reaches the program. This is the Nombre of
// the first TA_MENU row whose Proceso contains the program name and that TA_TAREAS assigns to the
// user. With no such row, the database's own user and the supervisor get the program name itself,
// and anyone else gets an empty task.
QString tareaDelUsuario(const QString &programa)
{
    bool escapado = false;
    // The name is escaped for LIKE, and the ESCAPE clause is added only when escaping took place,
    // so wildcard characters in a name match literally.
    const QString patron = textoLikeSeguro(programa, &escapado);
    const QString sentencia = QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ")
        + QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ")
        + QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + texto(gDll, UsuarioActual + u' ')
        + QStringLiteral(") AND (TA_MENU.Proceso LIKE '%") + patron + QStringLiteral("%'") + clausulaEscape(escapado)
        + u')';
    ado::Recordset rs;
    gDll.AbrirRecordset(sentencia, rs);
    QString tarea;
    if (rs.State() == ado::adStateOpen && !rs.Bof()) {
        tarea = maker::Funciones().ValorSinNulo(rs.Fields().Item(QStringLiteral("Nombre")).Value()).toString();
    } else if (igual(gDll.gUsuario, gDll.gDBName) || igual(gDll.gUsuario, UsuarioSupervisor())) {
        tarea = NombrePrograma();
    }
    gDll.CierraRecordset(rs);
    return tarea;
}

} // namespace

// A name not in kVariantes comes back as given. For example, "VENTASH" gives "VENTAS" and "STOCK"
// stays "STOCK".
QString ProgramaDelMenu(const QString &programa)
{
    for (const Variante &v : kVariantes)
        if (igual(programa, QString::fromLatin1(v.programa)))
            return QString::fromLatin1(v.menu);
    return programa;
}

bool ValidarUsuario(const QString &UsuarioIngresado, const QString &ClaveIngresada)
{
    // Every user is checked against its row, the one named like the database included.
    const QString sistema = igual(NombrePrograma(), QStringLiteral("GAVRON"))
        ? QStringLiteral("(SISTEMA = 'GAVRON')")
        : QStringLiteral("(SISTEMA = 'tz418vk' OR SISTEMA = 'BRIV')");
    const QString sentencia = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ")
        + texto(gDll, UsuarioIngresado.trimmed()) + QStringLiteral(" AND ") + sistema;
    ado::Recordset rs;
    gDll.AbrirRecordset(sentencia, rs);
    // A query that did not open counts as a failed login.
    if (rs.State() != ado::adStateOpen)
        return false;
    bool valido = false;
    if (!rs.Bof() && !rs.Eof()) {
        const maker::Funciones f;
        const QString guardada = f.ValorSinNulo(rs.Fields().Item(QStringLiteral("PassWord")).Value()).toString();
        QString error;
        // A stored password that does not open (another installation's key, altered) matches
        // nothing, not even an empty entry.
        const QString clave = guardada.isEmpty() ? QString() : f.DecodificarTexto(guardada, &error);
        // An empty stored password stays empty and raises no error, so only an empty entry matches
        // it.
        valido = error.isEmpty() && igual(clave, ClaveIngresada);
        if (valido) {
            // UsuarioActual keeps the name as typed, without the trimming used for the lookup.
            UsuarioActual = UsuarioIngresado;
            const QVariant admin = f.ValorSinNulo(rs.Fields().Item(QStringLiteral("Administrador")).Value());
            EsAdministrador = admin.toBool();
            gDll.gEsAdmin = EsAdministrador;
        }
    }
    gDll.CierraRecordset(rs);
    return valido;
}

void RegistrarIngreso(const QString &NombreFormulario)
{
    QString programa = NombreFormulario.isEmpty() ? NombrePrograma() : NombreFormulario;
    if (UsuarioActual.isEmpty())
        UsuarioActual = gDll.gUsuario;
    const QString delMenu = ProgramaDelMenu(programa);
    // A variant is any name that ProgramaDelMenu changed. Variants skip both exemptions below and
    // always look up a task.
    const bool esVariante = !igual(delMenu, programa);
    programa = delMenu;
    if (!esVariante && igual(programa, QString::fromLatin1(kSinRegistro)))
        return;
    // Programs in kSinTarea are logged with an empty task and no lookup.
    const QString tarea = (!esVariante && sinTarea(programa)) ? QString() : tareaDelUsuario(programa);
    // When the running executable is named TZ418VK, nothing is logged, whatever name was passed.
    if (igual(NombrePrograma(), QStringLiteral("TZ418VK")))
        return;

    // The literal writer drops apostrophes from the values it is given; the signed-in user's
    // name itself stays as entered.
    const QString usuario = UsuarioActual;
    AgregaCampoSQL(QStringLiteral("Maquina"), maker::Sistema().NombreEquipo().trimmed().toUpper(), QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("Usuario"), usuario.trimmed().toUpper(), QStringLiteral("'"), false);
    AgregaCampoSQL(QStringLiteral("Formulario"), programa.trimmed().toUpper(), QStringLiteral("'"), false);
    AgregaCampoSQL(QStringLiteral("Tarea"), tarea.trimmed().toUpper(), QStringLiteral("'"), false);
    // A text column that the suite's other programs read in this form.
    AgregaCampoSQL(QStringLiteral("Ingreso"), vb::Format(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yy hh:mm")),
                   QStringLiteral("'"), false);
    AgregaCampoSQL(QStringLiteral("NombreUsuario"), usuario, QStringLiteral("'"), false);
    QStringList sentencias;
    // The fields gathered in CamposSQL become the statements that add the row to Control_Acceso.
    ArmaSentenciaSQL(CamposSQL, sentencias, QStringLiteral("Control_Acceso"));
    bool huboError = false;
    qint32 numero = 0;
    QString enviado;
    QString error;
    // The outcome variables are not inspected afterwards, so a failed log write does not stop the
    // start.
    GActualizarDatoScript(sentencias, huboError, numero, false, false, enviado, error, true);
}
