/*
 * Prints one accounting entry. FormulaAsiento builds the record selection over MV_ASIENTOS and
 * PlantillaAsiento picks the template. ImprimirAsiento sets the destination and preview on
 * gReporte, runs it with the company name and currency texts, then makes the follow-up call.
 */
#include "receipts/ImprimirAsiento.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/report/Motor.h"

QString FormulaAsiento(const QString &TC, const QString &Sucursal, const QString &Numero, const QString &Letra,
                       const QString &MesOperativo, const QString &NumeroAsiento, const QVariant &Periodo)
{
    // Every value between apostrophes goes through SQLValue.
    auto q = [](const QVariant &v) { return gDll.SQLValue(v, QStringLiteral("'")).toString(); };
    const QString comprobante = QStringLiteral("{MV_ASIENTOS.TC} = ") + q(TC.trimmed())
                                + QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") + q(Sucursal.trimmed())
                                + QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + q(Numero.trimmed())
                                + QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + q(Letra.trimmed());
    // A Null, blank or "0" period selects by voucher alone. MesOperativo and NumeroAsiento go in
    // unquoted, so they must be numeric text.
    const bool sinPeriodo = Periodo.isNull() || Periodo.toString().trimmed().isEmpty() || Periodo.toString().trimmed() == u"0";
    if (sinPeriodo)
        return comprobante;
    return QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + q(Periodo) + QStringLiteral(" AND ") + comprobante
           + QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + MesOperativo
           + QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + NumeroAsiento.trimmed();
}

QString PlantillaAsiento(bool ConCentroDeCosto, bool Formato80mm)
{
    // Cost centres take precedence, so the 80 mm flag has no effect on them.
    if (ConCentroDeCosto)
        return QStringLiteral("AsientoCCosto");
    return Formato80mm ? QStringLiteral("Asientos_80mm") : QStringLiteral("Asientos");
}

bool ImprimirAsiento(const QString &TC, const QString &Sucursal, const QString &Numero, const QString &Letra,
                     const QString &MesOperativo, const QString &NumeroAsiento, const QVariant &Periodo,
                     bool ConCentroDeCosto, bool PorPantalla, bool Formato80mm)
{
    const QString formula = FormulaAsiento(TC, Sucursal, Numero, Letra, MesOperativo, NumeroAsiento, Periodo);
    gReporte.setDestino(PorPantalla ? maker::Reporte::DestinoVentana : maker::Reporte::DestinoImpresora);
    gReporte.setOpcionPrevia(true);
    QString aux;
    const QString empresa = Cfg(QStringLiteral("NOMBRE"), &aux, QStringLiteral("DATOS"));
    // The company name goes in as a literal, so an apostrophe in it cannot end the text early.
    // ENQUEMONEDA is always '1', and "AsientoSueldosCC" is passed only with cost centres.
    const bool ok = gReporte.Ejecutar(PlantillaAsiento(ConCentroDeCosto, Formato80mm), QStringList{QString()}, formula,
                                      CadenaConexionReportes,
                                      {QStringLiteral("EMPRESA = ") + report::literalTexto(empresa), QStringLiteral("ENQUEMONEDA = '1'")},
                                      {ConCentroDeCosto ? QStringLiteral("AsientoSueldosCC") : QString(), QString(), QString()});
    // The follow-up call runs whether or not Ejecutar succeeded. The result still reports Ejecutar
    // alone.
    qint32 llamada = 10;
    gReporte.LlamadaPosterior(llamada);
    return ok;
}
