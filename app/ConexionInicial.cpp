#include "app/ConexionInicial.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

QString valorDeClave(const QString &texto, const QString &clave)
{
    const int inicio = texto.indexOf(clave, 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return QString();
    const int desde = inicio + int(clave.size());
    int fin = texto.indexOf(QLatin1Char(';'), desde);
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
    ado::Connection cn;
    const QString cadena = QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;Connect Timeout=5;").arg(servidor, baseDatos);
    if (!cn.Open(cadena, LoginBaseDatos(baseDatos), ClaveBaseDatos(baseDatos))) {
        r.error = QStringLiteral("No se pudo conectar con la base de datos %1 del servidor %2.\n%3")
                      .arg(baseDatos, servidor, cn.LastError().Description);
        return r;
    }
    ado::Recordset rs;
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM V_CHEQUESRECIBIDOS"), cn, ado::adOpenForwardOnly,
                 ado::adLockReadOnly)) {
        r.error = QStringLiteral("La base de datos %1 no tiene la vista de cheques recibidos.\n%2")
                      .arg(baseDatos, rs.LastError().Description);
        return r;
    }
    r.conectado = true;
    r.chequesRecibidos = rs.Fields().Item(QStringLiteral("CANTIDAD")).Value().toInt();
    return r;
}
