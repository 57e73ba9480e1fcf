/*
 * Builds INSERT and UPDATE texts from column and SQL-literal pairs gathered in the shared
 * CamposSQL list. A writer starts with Nuevo true and adds each column through AgregaCampoSQL, or
 * through AgregarCampoTipado when the literal must follow the column's type in an open recordset.
 * It ends with ArmaSentenciaSQL or ArmaValoresSQL, which read the list passed to them and may
 * reset it.
 */
#include "core/config/SentenciasSQL.h"

#include "core/config/Auditoria.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Formato.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"

QList<CampoValor> CamposSQL;

namespace {

void nuevaEntrada(bool nuevo)
{
    // The reset leaves one default entry, which the caller fills through last(); otherwise an
    // entry is appended.
    if (nuevo)
        CamposSQL = QList<CampoValor>(1);
    else
        CamposSQL.append(CampoValor());
}

// The member pointer picks names or literals, joined with bare commas.
QString unir(const QList<CampoValor> &campos, QString CampoValor::*miembro)
{
    QStringList partes;
    for (const CampoValor &c : campos)
        partes << c.*miembro;
    return partes.join(u',');
}

// Example: entries a with 1 and b with 'x' give (a,b) VALUES (1,'x').
QString columnasYValores(const QList<CampoValor> &campos)
{
    return u'(' + unir(campos, &CampoValor::Campo) + QStringLiteral(") VALUES (") + unir(campos, &CampoValor::Valor)
           + u')';
}

// The technicians' module stores its image path in a column of another name.
bool esModuloTecnicos()
{
    return NombrePrograma().compare(QLatin1String("tecnicos"), Qt::CaseInsensitive) == 0;
}

} // namespace

void AgregaCampoSQL(const QString &Campo, QString &Valor, const QString &Tipo, bool Nuevo)
{
    nuevaEntrada(Nuevo);
    // Apostrophes go before the NULL test, so a quoted NULL also becomes Null.
    Valor.remove(u'\'');
    CampoValor &entrada = CamposSQL.last();
    entrada.Campo = Campo;
    if (Valor.toUpper() == QLatin1String("NULL"))
        entrada.Valor = QStringLiteral("Null");
    else
        entrada.Valor = gDll.SQLValue(Valor, Tipo).toString();
}

void AgregaCampoSQL(const QString &Campo, const QString &Valor, const QString &Tipo, bool Nuevo)
{
    // A copy takes the apostrophe removal, leaving the caller's constant text as it was.
    QString copia = Valor;
    AgregaCampoSQL(Campo, copia, Tipo, Nuevo);
}

bool AgregarCampoTipado(ado::Recordset &Rs, QString &Campo, const QString &Valor, bool Nuevo)
{
    Campo.remove(u'[').remove(u']');
    // Renamed before the lookup, so the recordset is asked for the other column.
    if (esModuloTecnicos() && Campo.compare(QLatin1String("RutaImagen"), Qt::CaseInsensitive) == 0)
        Campo = QStringLiteral("Fotografia");
    const ado::Field campo = Rs.Fields()[Campo];
    if (!campo.isValid())
        return false;
    const int tipo = campo.Type();
    const QString texto = QStringLiteral("'");
    if (gDll.ADOText(tipo)) {
        // Blank text becomes Null; a column of 30 or more characters gets the trimmed value, a
        // narrower one the value fitted by AjustarAncho to its defined size.
        if (Valor.trimmed().isEmpty())
            AgregaCampoSQL(Campo, QStringLiteral("Null"), texto, Nuevo);
        else if (campo.DefinedSize() >= 30)
            AgregaCampoSQL(Campo, Valor.trimmed(), texto, Nuevo);
        else
            AgregaCampoSQL(Campo, maker::Funciones().AjustarAncho(Valor, campo.DefinedSize()), texto, Nuevo);
    } else if (gDll.ADONumeric(tipo) || gDll.ADOCurrency(tipo)) {
        AgregaCampoSQL(Campo, Valor, QStringLiteral("@"), Nuevo);
    } else if (gDll.ADOBoolean(tipo)) {
        // Booleans go as 1 or 0 with the text kind.
        AgregaCampoSQL(Campo, TextoABooleano(Valor, true) ? QStringLiteral("1") : QStringLiteral("0"), texto, Nuevo);
    } else if (gDll.adodate(tipo)) {
        bool ok = false;
        const QDateTime fecha = vb::CDate(Valor, &ok);
        if (!ok || !fecha.isValid()) {
            AgregaCampoSQL(Campo, QStringLiteral("Null"), texto, Nuevo);
        } else {
            // Dates go in through the engine's own date literal, never the regional form.
            nuevaEntrada(Nuevo);
            CamposSQL.last().Campo = Campo;
            CamposSQL.last().Valor = gDll.FechaSQL(fecha);
        }
    } else {
        AgregaCampoSQL(Campo, Valor, texto, Nuevo);
    }
    return true;
}

void ArmaSentenciaSQL(QList<CampoValor> &Campos, QStringList &Sentencias, const QString &Tabla, bool EsUpdate,
                      QString &Where, bool Conservar)
{
    QString sentencia;
    if (EsUpdate) {
        QStringList asignaciones;
        for (const CampoValor &c : Campos)
            asignaciones << c.Campo + QStringLiteral(" = ") + c.Valor;
        // Example: Tabla T, a = 1, b = 2 and Where id = 5 give UPDATE T SET a = 1,b = 2  WHERE id
        // = 5.
        if (!Where.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            Where = QStringLiteral(" WHERE ") + Where;
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones.join(u',') + u' ' + Where;
    } else {
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + u' ' + columnasYValores(Campos);
    }
    // GActualizarDatoScript skips such blank elements.
    Sentencias << sentencia << QString();
    if (!Conservar)
        Campos = QList<CampoValor>(1);
}

void ArmaSentenciaSQL(QList<CampoValor> &Campos, QStringList &Sentencias, const QString &Tabla, bool EsUpdate,
                      const QString &Where, bool Conservar)
{
    QString copia = Where;
    ArmaSentenciaSQL(Campos, Sentencias, Tabla, EsUpdate, copia, Conservar);
}

void ArmaValoresSQL(QString &Texto, QList<CampoValor> &Campos, bool Limpiar)
{
    Texto += columnasYValores(Campos);
    // Unlike ArmaSentenciaSQL, this leaves the list with no entry at all.
    if (Limpiar)
        Campos.clear();
}
