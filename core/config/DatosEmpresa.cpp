/*
 * Gathers the data that identifies the company, first for a business unit. It reads the unit's row
 * from v_ta_unidadNegocio and the per-unit settings keyed by the trimmed unit code. Every output
 * still empty is then filled from the company-wide settings. Finally the VAT condition is parsed
 * into the shared globals. LeerPorcentajesIVA checks a rate against five configured VAT rates.
 */
#include "core/config/DatosEmpresa.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/maker/Funciones.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Importe.h"

// CondicionIvaTexto is set on every call to DatosEmpresa; CondicionIvaEmpresa is set only when
// that text parses.
QString CondicionIvaTexto;
qint16 CondicionIvaEmpresa = 0;

namespace {

QString columna(ado::Recordset &rs, const char *nombre)
{
    const QVariant v = rs.Fields()[nombre].Value();
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool DatosEmpresa(const QString &UnidadNegocio, QString &RazonSocial, QString &Cuit, QString &InicioActividades,
                  QString &IngresosBrutos, QString &CondicionIva, QString &PuntoVenta, QString &Domicilio)
{
    if (!UnidadNegocio.isEmpty()) {
        const QString unidad = UnidadNegocio.trimmed();
        // The row is looked up by the untrimmed unit widened to 4, while the settings keys use the
        // trimmed unit.
        const QString codigo = maker::Funciones().AjustarAncho(UnidadNegocio, 4);
        ado::Recordset rs;
        if (gDll.ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), codigo, QStringLiteral("codigo"), &rs, 8)) {
            RazonSocial = columna(rs, "razon_social");
            Cuit = columna(rs, "Cuit");
            // A unit row without Cuit clears the unit's data so that the company-wide values below
            // replace it. A missing per-unit key reads " ", which trims to empty and is also
            // replaced.
            if (!Cuit.isEmpty()) {
                InicioActividades = Cfg(QStringLiteral("INICIO_ACTIVIDADES_UN_") + unidad).trimmed();
                IngresosBrutos = Cfg(QStringLiteral("INGRESOS_BRUTOS_UN_") + unidad).trimmed();
                CondicionIva = Cfg(QStringLiteral("CONDICIONIVA_UN_") + unidad).trimmed();
                Domicilio = Cfg(QStringLiteral("DOMICILIO_UN_") + unidad).trimmed();
            } else {
                RazonSocial.clear();
                InicioActividades.clear();
                IngresosBrutos.clear();
                CondicionIva.clear();
                Domicilio.clear();
            }
            // The point of sale comes from the unit row whether or not it has a Cuit.
            PuntoVenta = columna(rs, "PDV").trimmed();
        }
        // The recordset is closed whether or not the unit was found.
        if (rs.State() == ado::adStateOpen)
            gDll.CierraRecordset(rs);
    }

    // Only empty outputs are filled, so a value the caller passed in stays. NOMBRE, cuit and
    // CONDIVAEMPRESA are not trimmed, so a missing key leaves a single blank.
    if (RazonSocial.isEmpty())
        RazonSocial = Cfg(QStringLiteral("NOMBRE"));
    if (Cuit.isEmpty())
        Cuit = Cfg(QStringLiteral("cuit"));
    if (CondicionIva.isEmpty())
        CondicionIva = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    if (InicioActividades.isEmpty())
        InicioActividades = Cfg(QStringLiteral("INICIOACTIVIDADES")).trimmed();
    if (IngresosBrutos.isEmpty())
        IngresosBrutos = Cfg(QStringLiteral("NROINGRESOSBRUTOS")).trimmed();
    if (Domicilio.isEmpty())
        Domicilio = Cfg(QStringLiteral("CALLE")) + u' ' + Cfg(QStringLiteral("NUMERO")) + QStringLiteral("  ")
                    + Cfg(QStringLiteral("PISO")) + u' ' + Cfg(QStringLiteral("Departamento"));

    CondicionIvaTexto = CondicionIva;
    bool ok = false;
    const qint16 condicion = vb::CInt(CondicionIvaTexto, &ok);
    // A blank or non-numeric condition returns false and keeps the previous CondicionIvaEmpresa. A
    // missing CONDIVAEMPRESA reads " ", which trims to empty, so the result is false.
    if (!ok || CondicionIvaTexto.trimmed().isEmpty())
        return false;
    CondicionIvaEmpresa = condicion;
    return true;
}

bool LeerPorcentajesIVA(float Porcentaje)
{
    // The rate as a currency amount, as the configured texts are read.
    const vb::Importe tasa = vb::Importe::fromDouble(vb::Decimal::fromDouble(Porcentaje).toDouble());
    // True at the first of the five keys whose text, read as a currency amount, equals the rate;
    // false when none matches.
    for (const char *clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"})
        if (vb::CCur(Cfg(QString::fromLatin1(clave))) == tasa)
            return true;
    return false;
}

// Does nothing; both arguments are ignored.
void PreparaConfigForm(QWidget *, const QString &)
{
}
