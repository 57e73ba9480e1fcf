#pragma once

#include <QString>

// What SubConsultaLike runs for a table and a typed text.
struct PlanConsultaLike
{
    enum class Entidad { Clientes, Proveedores, Articulos, Destinatarios, Tropa, Otra };
    Entidad entidad = Entidad::Otra;
    bool consultar = false;       // false: stopped (a warning was shown)
    bool restaurarTabla = true;   // the customers' unfiltered fallback returns without it
    QString sentencia;
    bool conColeccion = false;    // the driver's CmpsDevueltos goes to the lookup
};

// Builds the statement of a LIKE search: settings, mask condition merged before the caller's,
// entity rules and their warnings. Sets the driver's CampoDevuelto (and, for cattle
// consignments, adds "DTE" and "id" to its CmpsDevueltos). Tabla and Texto change as the
// search rules say. The typed text enters every pattern as a literal.
PlanConsultaLike ArmarConsultaLike(QString &Tabla, QString &Texto, bool PorCodigo,
                                   const QString &Condicion);

// Runs the LIKE search of an entity through the shared lookup driver; Resultado receives the
// chosen value, trimmed (empty when nothing was chosen).
void SubConsultaLike(QString &Tabla, QString &Texto, QString &Resultado, qint16 Reservado = 0,
                     bool PorCodigo = false, const QString &Condicion = QString(),
                     QString *Adicional1 = nullptr, QString *Adicional2 = nullptr,
                     QString *Adicional3 = nullptr);
