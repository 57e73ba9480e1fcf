#pragma once

#include <QString>

namespace ado {
class Recordset;
}

// What the print-row generation hands the QR section for the voucher it is on.
struct ComprobanteQR {
    QString TC;           // as fitted to four characters
    QString Sucursal;     // 4 characters
    QString Numero;       // 8
    QString Letra;        // 1
    QString CAE;          // empty for types other than FC, NC and ND
    bool EsFCE = false;   // a credit invoice of the authority (codes 201 to 213)
    QString Moneda;       // the voucher's currency code
    QString PosicionLogo; // "IZ", "CE" or "NO"
};

// The voucher's row of AUX_MV_CPTEQR, replacing the one any workstation wrote before: the QR of
// the authority's data (when the component writes one, i.e. with a CAE) with the authority's
// image ("AFIP.PNG", or "ARCA.PNG" from the date of the setting cfgFechaInicioeFacARCA), and the
// company logo ("logo.jpg" of the setting RutaImagenes) unless its position is "NO". `cpte` is on
// the voucher's V_MV_CPTE row (fecha, Importe, documentotipo, DOCUMENTONUMERO). Nothing is shown.
void SeccionQRComprobante(const ComprobanteQR &c, const ado::Recordset &cpte);
