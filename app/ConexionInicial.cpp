/*
 * Turns the module command line into a server and database and opens the shared connection gDll on
 * them, then checks the company database by counting the rows of the received-cheques view.
 * leerLineaComando feeds conectarEmpresa, which stores the server, database, login and password in
 * gDll before opening, so those stay set even when the open fails. Every failure returns conectado
 * false with a message for the operator.
 */
#include "app/ConexionInicial.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

QString valorDeClave(const QString &texto, const QString &clave)
{
    // Example: with "@server=srv1; @dbname=emp" and the key "@DbName", desde points just past
    // "@dbname" and no ";" follows, so the value is "=emp", which becomes "emp".
    const int inicio = texto.indexOf(clave, 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return QString();
    const int desde = inicio + int(clave.size());
    int fin = texto.indexOf(QLatin1Char(';'), desde);
    // A value at the end of the line needs no closing ";".
    if (fin < 0)
        fin = int(texto.size());
    QString valor = texto.mid(desde, fin - desde);
    valor.remove(QLatin1Char('='));
    return valor.trimmed();
}

} // namespace

LineaComando leerLineaComando(const QString &texto)
{
    return {valorDeClave(texto, QStringLiteral("@Server")), valorDeClave(texto, QStringLiteral("@DbName"))};
}

ResultadoConexion conectarEmpresa(const QString &servidor, const QString &baseDatos)
{
    ResultadoConexion r;
    if (servidor.isEmpty() || baseDatos.isEmpty()) {
        r.error = QStringLiteral("Falta el servidor o la base de datos en la línea de comandos (@server=...; @dbname=...;).");
        return r;
    }
    gDll.gServidor = servidor;
    gDll.gDBName = baseDatos;
    gDll.gUsuario = LoginBaseDatos(baseDatos);
    gDll.gUserPassWord = ClaveBaseDatos(baseDatos);
    gDll.OpenServerADODB(false, ado::adUseClient, QString(), true, false);
    if (!gDll.gOpenFlag) {
        r.error = QStringLiteral("No se pudo conectar con la base de datos %1 del servidor %2.\n%3")
                      .arg(baseDatos, servidor, gDll.gCnn().LastError().Description);
        return r;
    }
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM V_CHEQUESRECIBIDOS with(nolock)"), rs);
    if (rs.State() != ado::adStateOpen) {
        r.error = QStringLiteral("La base de datos %1 no tiene la vista de cheques recibidos.").arg(baseDatos);
        return r;
    }
    r.conectado = true;
    r.chequesRecibidos = rs.Fields().Item(QStringLiteral("CANTIDAD")).Value().toInt();
    gDll.CierraRecordset(rs);
    return r;
}
