#pragma once

#include <QString>

namespace ado {
class Recordset;
}

// Whether Codigo names an account of MA_CUENTAS by its main code or its optional code. PorOpcional
// chooses the column searched first and becomes True when only the optional code found it. Found:
// Codigo receives the account's main code (except when PorOpcional came True and the main code
// found it) and RsCuenta holds its row; otherwise RsCuenta holds the last query's empty result.
// SoloLectura opens forward-only read-only, else dynamic with optimistic locks.
bool ExisteCuenta(QString &Codigo, ado::Recordset &RsCuenta, bool SoloLectura, bool &PorOpcional);
