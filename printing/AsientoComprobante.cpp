/*
 * Builds the query for a voucher's grouped accounting entries and prints each one through
 * ImprimirAsiento. IdComprobante is split by position into branch (four characters), number
 * (eight) and letter (one). An unreadable date stops the work before any query runs; printing
 * stops at the first entry that fails.
 */
#include "printing/AsientoComprobante.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Conversion.h"
#include "printing/ContextoFilas.h"
#include "receipts/ImprimirAsiento.h"

QString SentenciaAsientosComprobante(const QString &TC, const QString &IdComprobante, const QString &FechaComprobante,
                                     bool *valida)
{
    if (valida)
        *valida = true;
    // The sending window passes no date: then every entry of the voucher prints.
    QString fecha;
    // A blank date adds no date condition; a date that CDate cannot read marks the statement
    // invalid and returns an empty text.
    if (!FechaComprobante.trimmed().isEmpty()) {
        bool ok = false;
        const QDateTime momento = vb::CDate(FechaComprobante.trimmed(), &ok);
        if (!ok) {
            if (valida)
                *valida = false;
            return QString();
        }
        fecha = QStringLiteral(" AND FECHA=") + gDll.FechaSQL(momento.date());
    }
    // Grouping by every selected column leaves one row per distinct entry of the voucher.
    return QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM @ADMIN_MV_ASIENTOS "
                          "with(nolock) WHERE TC=")
           + LiteralTexto(TC) + QStringLiteral(" AND SUCURSAL=") + LiteralTexto(IdComprobante.mid(0, 4))
           + QStringLiteral(" AND NUMERO=") + LiteralTexto(IdComprobante.mid(4, 8)) + QStringLiteral(" AND LETRA=")
           + LiteralTexto(IdComprobante.mid(12, 1)) + fecha
           + QStringLiteral(" GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO");
}

bool ImprimeAsientoComprobante(const QString &TC, const QString &IdComprobante, const QString &FechaComprobante,
                               bool ConCentroDeCosto, QString *error)
{
    bool valida = false;
    const QString sentencia = SentenciaAsientosComprobante(TC, IdComprobante, FechaComprobante, &valida);
    if (!valida) {
        if (error)
            *error = QStringLiteral("La fecha del comprobante no es válida: ") + FechaComprobante;
        return false;
    }
    ado::Recordset rs;
    gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    bool ok = true;
    // The loop ends at the first failed print, at the end of the rows, or when the recordset is
    // not open.
    while (ok && rs.State() == ado::adStateOpen && !rs.Eof()) {
        ok = ImprimirAsiento(TC, IdComprobante.mid(0, 4), IdComprobante.mid(4, 8), IdComprobante.mid(12, 1),
                             TextoCampo(rs, "MES_OPERATIVO"), TextoCampo(rs, "NUMERO ASIENTO"),
                             rs.Fields()["PERIODO"].Value(), ConCentroDeCosto, true, false);
        // A failed move also ends the loop, keeping the last print result.
        if (!rs.MoveNext())
            break;
    }
    // The recordset is closed on every path once it was requested.
    gDll.CierraRecordset(rs);
    // The error text of a failed print is read from gReporte.
    if (!ok && error)
        *error = gReporte.UltimoError();
    return ok;
}
