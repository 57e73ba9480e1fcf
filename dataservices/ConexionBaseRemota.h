#pragma once

#include <QString>

// Points gDllRemota at a point of sale (Servidor given) or at the central remote database
// (Servidor empty; its keys grServer, grdbname, gruser, grpass and the second set ...1 live in
// the statistics database). True when gDllRemota is open on the target. A point of sale's
// reachability is recorded in V_TA_TPV when CodigoTPV is given, with the pending-data flags of
// the running module when it could not be reached. Puerto "3306" returns False at once.
bool ConexionBaseRemota(const QString &Servidor, const QString &Base, const QString &Usuario,
                        const QString &Clave, const QString &CodigoTPV, const QString &Puerto);

// The pending-data statement of a point of sale that could not be reached, chosen by the running
// module's executable name (without extension, any case); empty for a module that leaves nothing
// pending. codigoLiteral is the point's code already written as a literal.
QString SentenciaPendientes(const QString &programa, const QString &codigoLiteral);
