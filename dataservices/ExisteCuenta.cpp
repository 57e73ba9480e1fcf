/*
 * Finds an account of MA_CUENTAS by its main or its optional code. buscar runs one query on the
 * given column into the caller's recordset. ExisteCuenta tries the column PorOpcional picks first
 * and then the other one, reusing the same recordset for each try.
 */
#include "dataservices/ExisteCuenta.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"

namespace {

bool buscar(const QString &columna, const QString &codigo, ado::Recordset &rs, bool soloLectura)
{
    // The code is looked for as given, blanks included; the literal writer doubles apostrophes.
    const QString sentencia = QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + columna
                              + QStringLiteral(" =  ") + gDll.SQLValue(codigo, QStringLiteral("'")).toString();
    gDll.AbrirRecordset(sentencia, rs, nullptr, soloLectura ? 0 : 2, soloLectura ? 1 : 3, -1, true);
    // An empty result opens at BOF, so an open recordset that is not at BOF means a row was found.
    return rs.State() != 0 && !rs.Bof();
}

QString codigoPrincipal(const ado::Recordset &rs)
{
    return rs.Fields().Item(QStringLiteral("Codigo")).Value().toString();
}

} // namespace

bool ExisteCuenta(QString &Codigo, ado::Recordset &RsCuenta, bool SoloLectura, bool &PorOpcional)
{
    const QString principal = QStringLiteral("Codigo");
    const QString opcional = QStringLiteral("CodigoOpcional");
    if (buscar(PorOpcional ? opcional : principal, Codigo, RsCuenta, SoloLectura)) {
        Codigo = codigoPrincipal(RsCuenta);
        return true;
    }
    // When the optional code was searched first and missed, a hit on the main code is returned as
    // it is: Codigo is left unchanged and PorOpcional stays True.
    if (PorOpcional)
        return buscar(principal, Codigo, RsCuenta, SoloLectura);
    if (!buscar(opcional, Codigo, RsCuenta, SoloLectura))
        return false;
    PorOpcional = true;
    Codigo = codigoPrincipal(RsCuenta);
    return true;
}
