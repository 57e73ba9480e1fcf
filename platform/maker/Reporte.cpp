/*
 * Runs report templates and writes their results for the maker's report object. A public run
 * (Generar, Ejecutar or Exportar) clears the last error, then picks the caller's progress callback
 * or a local progress window that appears only after a delay. It then goes through cargar, which
 * fills m_documento either from a saved report file or by running the template on the connection
 * from setConexion. Ejecutar hands the document to salida, which sends it to the preview, a
 * printer or a file by m_destino; Exportar writes it straight to a file with escribirReporte.
 */
#include "platform/maker/Reporte.h"

#include "platform/ado/Connection.h"
#include "platform/report/Motor.h"
#include "platform/report/Salidas.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace maker {

namespace {

// True for the type codes whose bounds are parsed as dates and written as Date(y,m,d).
bool esFecha(qint16 tipo)
{
    return tipo == 7 || tipo == 133 || tipo == 135;
}

// The type codes whose bounds must parse as a currency value; a code that is neither date nor
// number is taken as text.
bool esNumero(qint16 tipo)
{
    switch (tipo) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 20: case 131:
        return true;
    default:
        return false;
    }
}

// A bound written in the formula syntax; false with the message when it cannot be.
bool literal(const QString &valor, qint16 tipo, QString &escrito, QString &mensaje)
{
    // Only the calendar date is kept, so a time part in the bound is dropped; a value CDate
    // rejects, or an invalid date, fails the range.
    if (esFecha(tipo)) {
        bool ok = false;
        const QDate d = vb::CDate(valor.trimmed(), &ok).date();
        if (!ok || !d.isValid()) {
            mensaje = QStringLiteral("La fecha \"%1\" no es válida.").arg(valor);
            return false;
        }
        escrito = QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
        return true;
    }
    if (esNumero(tipo)) {
        bool ok = false;
        const vb::Importe n = vb::CCur(valor, &ok);
        if (!ok) {
            mensaje = QStringLiteral("El valor \"%1\" no es un número.").arg(valor);
            return false;
        }
        escrito = n.toString();
        return true;
    }
    // Every other code, including the zero of a RangoFiltro left at its default, becomes a text
    // literal and never fails.
    escrito = report::literalTexto(valor);
    return true;
}

// The progress window of a run that lasts; created only after a while, so short runs show nothing.
class VentanaAvance {
public:
    // Called at each progress step; true lets the run go on. Until 800 ms have passed since
    // construction, or when there is no widget application, it shows nothing and answers true.
    bool operator()(const QString &etapa, int hechas, int total)
    {
        if (!m_dialogo) {
            if (m_reloj.elapsed() < 800 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
                return true;
            m_dialogo = std::make_unique<QProgressDialog>();
            m_dialogo->setWindowTitle(QStringLiteral("Reporte"));
            m_dialogo->setCancelButtonText(QStringLiteral("Cancelar"));
            m_dialogo->setWindowModality(Qt::ApplicationModal);
            m_dialogo->setMinimumDuration(0);
            m_dialogo->show();
        }
        // A total of zero, as for rows read, gives a 0..0 range, so Qt shows a busy bar and the
        // label shows only the count.
        m_dialogo->setRange(0, total);
        m_dialogo->setValue(total > 0 ? hechas : 0);
        m_dialogo->setLabelText(total > 0 ? QStringLiteral("%1: %2 de %3").arg(etapa).arg(hechas).arg(total)
                                          : QStringLiteral("%1: %2").arg(etapa).arg(hechas));
        // Processing events here lets the dialog paint and its cancel button be pressed while the
        // engine keeps the thread busy.
        QCoreApplication::processEvents();
        return !m_dialogo->wasCanceled();
    }

    VentanaAvance() { m_reloj.start(); }

private:
    QElapsedTimer m_reloj;
    std::unique_ptr<QProgressDialog> m_dialogo;
};

} // namespace

// Dispatches on the "PrintFileType" codes of Reporte; only the PDF writer gets the page progress
// callback.
bool escribirReporte(const report::Documento &doc, const QString &ruta, int tipo, QString &error,
                     const std::function<bool(int, int)> &progreso)
{
    if (ruta.trimmed().isEmpty()) {
        error = QStringLiteral("No se indicó el archivo en el que se escribe el reporte.");
        return false;
    }
    switch (tipo) {
    case Reporte::kTipoPdf:
        return report::escribirPdf(doc, ruta, error, progreso);
    case Reporte::kTipoReporteGuardado:
        return report::guardarReporte(doc, ruta, error);
    case Reporte::kTipoHtml:
        return report::escribirHtml(doc, ruta, error);
    case Reporte::kTipoRtf:
        return report::escribirRtf(doc, ruta, error);
    case Reporte::kTipoXlsx:
        return report::escribirXlsx(doc, ruta, error);
    default:
        error = QStringLiteral("El tipo de archivo de reporte %1 no se puede escribir.").arg(tipo);
        return false;
    }
}

QString Reporte::CarpetaReportes() const
{
    return m_carpeta.isEmpty() ? vb::appPath() : m_carpeta;
}

void Reporte::PropiedadImpresion(const QString &nombre, const QVariant &valor)
{
    // Names are stored trimmed and lower-cased, so "PrintFileName" reaches the key salida looks
    // up.
    m_propiedades.insert(nombre.trimmed().toLower(), valor);
}

bool Reporte::FormulaDeRangos(const QList<RangoFiltro> &rangos, QString &formula, QString &mensaje) const
{
    QStringList condiciones;
    mensaje.clear();
    for (const RangoFiltro &r : rangos) {
        const QString desde = r.Desde.trimmed();
        const QString hasta = r.Hasta.trimmed();
        // A range blank at both ends adds nothing; if every range is blank, the formula is empty
        // and the call succeeds.
        if (desde.isEmpty() && hasta.isEmpty())
            continue;
        const QString campo = r.Campo.trimmed();
        // Only the shape is checked: braces at both ends and a dot, so "{V.F}" passes while "V.F"
        // and "{VF}" fail.
        if (!campo.startsWith(QLatin1Char('{')) || !campo.endsWith(QLatin1Char('}')) || !campo.contains(QLatin1Char('.'))) {
            mensaje = QStringLiteral("El campo \"%1\" de un rango no está escrito {VISTA.CAMPO}.").arg(r.Campo);
            formula.clear();
            return false;
        }
        // Texts go as given: codes are stored with their leading blanks.
        QString a, b;
        if ((!desde.isEmpty() && !literal(r.Desde, r.Tipo, a, mensaje))
            || (!hasta.isEmpty() && !literal(r.Hasta, r.Tipo, b, mensaje))) {
            formula.clear();
            return false;
        }
        // With Campo "{V.F}" and bounds written as a and b: both bounds give "({V.F} >= a AND
        // {V.F} <= b)", only Desde gives "{V.F} >= a", and only Hasta gives "{V.F} <= b".
        if (!desde.isEmpty() && !hasta.isEmpty())
            condiciones.append(QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(campo, a, b));
        else if (!desde.isEmpty())
            condiciones.append(QStringLiteral("%1 >= %2").arg(campo, a));
        else
            condiciones.append(QStringLiteral("%1 <= %2").arg(campo, b));
    }
    formula = condiciones.join(QLatin1String(" AND "));
    return true;
}

void Reporte::FormulasLista(const QStringList &formulas, bool agregar)
{
    if (!agregar)
        m_formulas.clear();
    m_formulas += formulas;
}

bool Reporte::cargar(const QString &ruta, const QStringList &orden, const QString &formula, const QStringList &formulas,
                     const QStringList &subreportes, const Avance &avance)
{
    // Reset before any check, so a failed run leaves an empty Documento() rather than the previous
    // report.
    m_documento = report::Documento();
    if (!QFileInfo::exists(ruta)) {
        m_error = QStringLiteral("No se encuentra el reporte %1.").arg(ruta);
        return false;
    }
    // A saved report opens as it is; order, formula and subreports are not applied and no
    // connection is needed.
    if (report::esReporteGuardado(ruta))
        return report::abrirReporteGuardado(ruta, m_documento, m_error);
    ado::Connection *cn = m_conexion ? m_conexion() : nullptr;
    // No provider, a null connection, or a State other than 1 all stop the run with the same
    // message.
    if (!cn || cn->State() != 1) {
        m_error = QStringLiteral("No hay conexión con la base de datos para el reporte %1.").arg(QFileInfo(ruta).fileName());
        return false;
    }
    report::Ejecucion e;
    e.plantilla = ruta;
    e.orden = orden;
    e.formula = formula;
    e.formulas = m_formulas + formulas;
    e.subreportes = subreportes;
    // Subreport names are resolved against the report folder like the main template; blank entries
    // stay blank.
    for (QString &s : e.subreportes)
        if (!s.trimmed().isEmpty())
            s = report::rutaPlantilla(CarpetaReportes(), s);
    // Rows read are reported with a total of zero; a false answer from the callback cancels the
    // read.
    return report::ejecutarReporte(*cn, e, m_documento, m_error,
                                   [&](int filas) { return avance(QStringLiteral("Filas leídas"), filas, 0); });
}

bool Reporte::Generar(const QString &nombre, const QStringList &orden, const QString &formula, const QStringList &formulas,
                      const QStringList &subreportes)
{
    m_error.clear();
    VentanaAvance ventana;
    // The local window is held by reference; it outlives every use of the callback, which ends
    // with this call.
    const Avance avance = m_avance ? m_avance : Avance(std::ref(ventana));
    return cargar(report::rutaPlantilla(CarpetaReportes(), nombre), orden, formula, formulas, subreportes, avance);
}

bool Reporte::Ejecutar(const QString &nombre, const QStringList &orden, const QString &formula, const QString &conexion,
                       const QStringList &formulas, const QStringList &subreportes)
{
    // The report connection text names a data source of the original runtime; the run reads on
    // the program's own connection, so the text (which may hold a password) goes nowhere.
    Q_UNUSED(conexion);
    m_error.clear();
    VentanaAvance ventana;
    const Avance avance = m_avance ? m_avance : Avance(std::ref(ventana));
    if (!cargar(report::rutaPlantilla(CarpetaReportes(), nombre), orden, formula, formulas, subreportes, avance))
        return false;
    return salida(avance);
}

bool Reporte::salida(const Avance &avance)
{
    const auto paginas = [&](int hechas, int total) { return avance(QStringLiteral("Páginas"), hechas, total); };
    switch (m_destino) {
    case DestinoVentana:
        report::mostrarVistaPrevia(m_documento);
        return true;
    case DestinoImpresora:
        // The printer name wins, and the driver name is used only when no name was set; one copy
        // is printed.
        return report::imprimir(m_documento, m_impresora.isEmpty() ? m_controlador : m_impresora, 1, m_error, paginas);
    case DestinoArchivo:
    case DestinoMail:
        // The path and type come from the print properties; without a type the saved-report format
        // is used, and a missing path fails in escribirReporte.
        return escribirReporte(m_documento, m_propiedades.value(QStringLiteral("printfilename")).toString(),
                               vb::CInt(m_propiedades.value(QStringLiteral("printfiletype"), kTipoReporteGuardado)), m_error,
                               paginas);
    default:
        m_error = QStringLiteral("El destino de reporte %1 no existe.").arg(m_destino);
        return false;
    }
}

bool Reporte::Exportar(const QString &origen, const QString &destino, int formato, QString &error)
{
    m_error.clear();
    VentanaAvance ventana;
    const Avance avance = m_avance ? m_avance : Avance(std::ref(ventana));
    const QString ruta = report::rutaPlantilla(CarpetaReportes(), origen);
    // No order, formula or subreports are passed, but texts stored by FormulasLista still reach a
    // template run through cargar.
    if (!cargar(ruta, {}, QString(), {}, {}, avance)
        || !escribirReporte(m_documento, destino, formato, m_error,
                            [&](int hechas, int total) { return avance(QStringLiteral("Páginas"), hechas, total); })) {
        // A failure in either loading or writing is copied to the caller's error and also kept for
        // UltimoError.
        error = m_error;
        return false;
    }
    return true;
}

} // namespace maker
