// Header rows: the voucher's first header observation, copied later onto all its rows, and the
// payment terms of its business unit.
#include "printing/ContextoFilas.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"

namespace {

const QString kObservacionEncabezado = QStringLiteral(" AND Tipo_Obs = 'EN' ");

// The columns of the voucher key, as every row of the voucher carries them.
QString valoresClave(const ContextoFilas &c)
{
    return LiteralTexto(c.Clave) + u',' + LiteralTexto(c.TC) + u',' + LiteralTexto(c.idComprobante()) + u','
        + LiteralTexto(c.IdComplemento) + QStringLiteral(",''");
}

} // namespace

QString CondicionFilasComprobante(const ContextoFilas &c)
{
    return QStringLiteral(" WHERE USUARIO = ") + LiteralTexto(c.Clave.trimmed()) + QStringLiteral(" AND TC = ")
        + LiteralTexto(c.TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralTexto(c.idComprobante())
        + QStringLiteral(" AND IDCOMPLEMENTO = ") + c.IdComplemento;
}

QString SentenciaFilaEncabezado(const ContextoFilas &c, const QString &encabezado)
{
    return QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado ) VALUES (")
        + valoresClave(c) + u',' + LiteralTexto(encabezado) + u')';
}

QString SentenciaFilaPieDePagina(const ContextoFilas &c, const QString &pie)
{
    return QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,PieDePagina) VALUES (")
        + valoresClave(c) + u',' + LiteralTexto(pie) + u')';
}

QString SentenciaActualizaEncabezado(const ContextoFilas &c, const QString &encabezado)
{
    return QStringLiteral("UPDATE Aux_MV_Cpte SET Encabezado=") + LiteralTexto(encabezado) + CondicionFilasComprobante(c);
}

QString SentenciaFormaDePago(const ContextoFilas &c, const QString &formaDePago)
{
    return QStringLiteral("UPDATE Aux_MV_Cpte SET FormaDePago=") + LiteralTexto(formaDePago) + CondicionFilasComprobante(c);
}

bool PrimeraObservacion(const ContextoFilas &c, const QString &condicionTipo, QString &texto)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + c.CondicionCpte + condicionTipo, rs,
                        nullptr, 0, 1, -1, true);
    if (rs.State() != ado::adStateOpen)
        return false;
    const bool hay = !rs.Bof();
    if (hay)
        texto = maker::Funciones().ValorSinNulo(rs.Fields()["Observacion"].Value()).toString();
    gDll.CierraRecordset(rs);
    return hay;
}

// The observation goes into the statement as a literal, so a text with an apostrophe is stored
// whole in the row just written, with no second look-up of that row.
void FilaEncabezado(ContextoFilas &c)
{
    QString texto;
    if (!PrimeraObservacion(c, kObservacionEncabezado, texto))
        texto = QStringLiteral(".");
    EjecutaSentenciaFilas(SentenciaFilaEncabezado(c, texto));
}

void ActualizaEncabezado(ContextoFilas &c)
{
    QString texto;
    if (!PrimeraObservacion(c, kObservacionEncabezado, texto))
        texto = QStringLiteral(".");
    EjecutaSentenciaFilas(SentenciaActualizaEncabezado(c, texto));
}

void FormaDePagoUnidad(ContextoFilas &c)
{
    const QString unidad = maker::Funciones().ValorSinNulo(c.Comprobante->Fields()["UNEGOCIO"].Value()).toString();
    if (unidad.isEmpty())
        return;
    const QString forma = CfgAux(QStringLiteral("FormaDePago_UN_") + unidad.trimmed()).trimmed().left(250);
    if (forma.isEmpty())
        return;
    EjecutaSentenciaFilas(SentenciaFormaDePago(c, forma));
}
