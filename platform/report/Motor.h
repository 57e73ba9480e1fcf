#pragma once
// The report engine: runs a template against a connection and gives the finished report.
#include "platform/report/Documento.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ado {
class Connection;
}

namespace report {

struct Ejecucion {
    QString plantilla;       // path of the template file
    QStringList orden;       // sort fields "+{VIEW.FIELD}" ascending, "-{VIEW.FIELD}" descending
    QString formula;         // selection formula
    QStringList formulas;    // formula texts "Name = 'value'"; a later text overrides an earlier one
    QStringList subreportes; // further template names for slots 1 to 3 (bare names or paths)
};

// Called every few hundred rows with the rows read so far; returning false cancels the run.
using ProgresoFilas = std::function<bool(int filas)>;

// Runs the template on `conexion`: the template's sources filtered by the selection formula
// (every value bound), grouped and totalled as the template says. False with a message in
// `error` when the template, the formula or the database fails, or the run is cancelled.
bool ejecutarReporte(ado::Connection &conexion, const Ejecucion &ejecucion, Documento &documento, QString &error,
                     const ProgresoFilas &progreso = {});

// The template file of a report name: a path that names an existing file is used as it is;
// otherwise folder + name (+ ".rpt" unless the name ends so), found without regard to case.
QString rutaPlantilla(const QString &carpeta, const QString &nombre);

// A formula text "Name = 'value'": the name before the first "=", the value between the first
// and the last apostrophe (the rest after "=" when there are no two), doubled apostrophes read as
// one. False for a text without "=".
bool leerTextoFormula(const QString &texto, QString &nombre, QString &valor);

// A text as a literal of selection formulas and formula texts: between apostrophes, its own
// apostrophes doubled, so a value can never close the literal and add conditions of its own.
QString literalTexto(const QString &texto);

} // namespace report
