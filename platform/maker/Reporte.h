#pragma once
// The maker's report object: destination, print properties, selection formula from filter
// ranges, formula texts, printer, and the run of a named template through our report engine.
#include "platform/report/Documento.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace ado {
class Connection;
}

namespace maker {

// One filter range handed to FormulaDeRangos.
struct RangoFiltro {
    QString Desde;   // lower bound as typed
    QString Hasta;   // upper bound as typed
    QString Campo;   // "{VIEW.FIELD}"
    qint16 Tipo = 0; // ADO type code: 7 date, 129 text, numbers by their codes
    QVariant Extra;  // the fifth member: the callers never set it and the object never reads it
};

class Reporte {
public:
    // Destination values.
    static constexpr qint16 DestinoVentana = 0;
    static constexpr qint16 DestinoImpresora = 1;
    static constexpr qint16 DestinoArchivo = 2;
    static constexpr qint16 DestinoMail = 3; // written to the file, which the sending window mails

    // File types of "PrintFileType".
    static constexpr int kTipoReporteGuardado = 7;
    static constexpr int kTipoRtf = 15;
    static constexpr int kTipoHtml = 22;
    static constexpr int kTipoXlsx = 25;
    static constexpr int kTipoPdf = 31;

    // The runs read on the connection this gives (the program's main connection).
    using Conexion = std::function<ado::Connection *()>;
    void setConexion(Conexion conexion) { m_conexion = std::move(conexion); }

    // The application folder until set.
    QString CarpetaReportes() const;
    void setCarpetaReportes(const QString &carpeta) { m_carpeta = carpeta; }

    qint16 Destino() const { return m_destino; }
    void setDestino(qint16 destino) { m_destino = destino; }

    // "PrintFileName" (path) and "PrintFileType" (7, 15, 22, 25, 31) for the file runs.
    void PropiedadImpresion(const QString &nombre, const QVariant &valor);

    // Settings the callers make before building a formula or a run. Our engine needs neither
    // (blank bounds and dates are always treated as FormulaDeRangos says), so they are accepted
    // and change nothing.
    void setOpcionFormulaA(bool) {}
    void setOpcionFormulaB(bool) {}
    void setOpcionPrevia(bool) {}

    // The selection formula of the ranges: a range whose two bounds are blank gives no
    // condition (a blank box means "all"); one bound gives one comparison, two give both.
    // False with a message (and no formula) for a bound that is not a valid date or number, or
    // a field not written "{VIEW.FIELD}".
    bool FormulaDeRangos(const QList<RangoFiltro> &rangos, QString &formula, QString &mensaje) const;

    // Formula texts of the following runs; the texts given to a run override entries of the
    // same name. `agregar` False replaces the list.
    void FormulasLista(const QStringList &formulas, bool agregar);

    void setImpresoraNombre(const QString &nombre) { m_impresora = nombre; }
    void setImpresoraControlador(const QString &nombre) { m_controlador = nombre; }
    // Printers are reached by name through the system's print service: the port of the
    // original driver setting is accepted and not needed.
    void setImpresoraPuerto(const QString &) {}

    // Runs the report `nombre` (a bare name in the report folder, a path, or a saved report)
    // to the current destination. `conexion` is the report connection text of the suite: it
    // is accepted and never opened, logged or kept; the run reads on setConexion's connection.
    // False with UltimoError() when the template, the formula, the database or the output fails.
    bool Ejecutar(const QString &nombre, const QStringList &orden, const QString &formula, const QString &conexion,
                  const QStringList &formulas = {}, const QStringList &subreportes = {});
    // The same run without any output: the finished report stays in Documento().
    bool Generar(const QString &nombre, const QStringList &orden, const QString &formula,
                 const QStringList &formulas = {}, const QStringList &subreportes = {});

    // Made by the callers after a run (10 after an accounting entry, 30 after a voucher). Our
    // runs finish inside Ejecutar, so nothing is left to do here.
    void LlamadaPosterior(qint32 &) {}

    // The export the sending window relies on: a saved report, or a template run on the
    // connection without a formula, written to `destino` in `formato`. Shows nothing.
    bool Exportar(const QString &origen, const QString &destino, int formato, QString &error);

    const report::Documento &Documento() const { return m_documento; }
    QString UltimoError() const { return m_error; }

    // Progress of long runs: rows read, then pages written; false cancels. Without one, a
    // progress window with a cancel button appears when a run lasts.
    using Avance = std::function<bool(const QString &etapa, int hechas, int total)>;
    void setAvance(Avance avance) { m_avance = std::move(avance); }

private:
    bool cargar(const QString &ruta, const QStringList &orden, const QString &formula, const QStringList &formulas,
                const QStringList &subreportes, const Avance &avance);
    bool salida(const Avance &avance);

    Conexion m_conexion;
    QString m_carpeta;
    qint16 m_destino = DestinoVentana;
    QHash<QString, QVariant> m_propiedades;
    QStringList m_formulas;
    QString m_impresora;
    QString m_controlador;
    report::Documento m_documento;
    QString m_error;
    Avance m_avance;
};

// Writes a finished report in a file type of "PrintFileType"; false with the error.
bool escribirReporte(const report::Documento &doc, const QString &ruta, int tipo, QString &error,
                     const std::function<bool(int, int)> &progreso = {});

} // namespace maker
