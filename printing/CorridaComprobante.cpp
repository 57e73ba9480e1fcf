/*
 * Runs the voucher report through gReporte, asking the operator what to do on each failure, and
 * sets the report's printer from a "name|port" text.
 */
#include "printing/CorridaComprobante.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ui/Operador.h"

bool CorreReporteComprobante(const QString &plantilla, const QStringList &orden, const QString &formula,
                             const QStringList &formulas, const QStringList &subreportes)
{
    // Retry repeats the run, Ignore ends it counting as success, and any other answer gives false.
    for (;;) {
        if (gReporte.Ejecutar(plantilla, orden, formula, CadenaConexionReportes, formulas, subreportes))
            return true;
        const int respuesta = RegistraError({20545, gReporte.UltimoError(), QStringLiteral("Reporte")},
                                            BotonesErrorPorDefecto, QStringLiteral("ImprimirComprobante"));
        if (respuesta == ui::vbRetry)
            continue;
        return respuesta == ui::vbIgnore;
    }
}

void FijaImpresoraComprobante(const QString &impresora)
{
    const QString texto = impresora.trimmed();
    // The text before the bar is the name and the rest the port: "Laser | LPT1" gives "Laser" and
    // "LPT1"; without a bar the port is empty. The name is also used as the driver.
    const qsizetype barra = texto.indexOf(u'|');
    const QString nombre = (barra < 0 ? texto : texto.left(barra)).trimmed();
    const QString puerto = barra < 0 ? QString() : texto.mid(barra + 1).trimmed();
    gReporte.setImpresoraNombre(nombre);
    gReporte.setImpresoraControlador(nombre);
    gReporte.setImpresoraPuerto(puerto);
}
