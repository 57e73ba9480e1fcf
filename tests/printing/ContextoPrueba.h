#pragma once

#include "printing/ContextoFilas.h"

// The values the sections hold for one voucher, as the generation sets them.
inline ContextoFilas contextoPrueba(const QString &clave, const QString &tc, const QString &idComprobante)
{
    ContextoFilas c;
    c.Clave = clave;
    c.TC = tc;
    c.Sucursal = idComprobante.mid(0, 4);
    c.Numero = idComprobante.mid(4, 8);
    c.Letra = idComprobante.mid(12, 1);
    c.IdComplemento = QStringLiteral("0");
    return c;
}
