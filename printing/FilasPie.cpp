// Footer rows: the voucher's first footer observation and its amount in words on all its rows.
#include "printing/ContextoFilas.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/NumerosEnLetras.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Importe.h"

QString SentenciaImporteEnLetras(const ContextoFilas &c)
{
    return QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ") + LiteralTexto(u' ' + c.ImporteLetras)
        + CondicionFilasComprobante(c);
}

// A voucher without an amount gets no amount in words: the words of the voucher before it must
// never reach its rows.
void CalculaImporteEnLetras(ContextoFilas &c)
{
    const maker::Funciones funciones;
    c.ImporteLetras.clear();
    const QVariant importe = c.Comprobante->Fields()["IMPORTE"].Value();
    bool ok = false;
    vb::Importe::fromVariant(importe, &ok);
    if (importe.isNull() || !ok)
        return;
    const QString texto = TextoImporte(*c.Comprobante, "IMPORTE");

    QString moneda = QStringLiteral("Pesos");
    if (funciones.TextoAImporte(c.Moneda).diezMilesimas() > vb::Importe::kEscala) // a foreign currency
        moneda = gDll.DatosTabla(QStringLiteral("ta_monedas"), c.Moneda.left(4), QStringLiteral("Descripcion"),
                                 QStringLiteral("Codigo"), 8, QString(), true)
                     .toString();
    c.ImporteLetras = ImporteEnLetras(texto, 0, moneda, QStringLiteral("Centavos"));
}

void FilaPieDePagina(ContextoFilas &c)
{
    QString texto;
    if (PrimeraObservacion(c, QStringLiteral(" AND (Tipo_Obs = 'PP')"), texto))
        EjecutaSentenciaFilas(SentenciaFilaPieDePagina(c, texto));
}

void ActualizaImporteEnLetras(ContextoFilas &c)
{
    if (c.ImporteLetras.isEmpty())
        return;
    EjecutaSentenciaFilas(SentenciaImporteEnLetras(c));
}
