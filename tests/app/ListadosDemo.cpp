// valdrix_listados_demo <demo folder>: what the demo's reports and vouchers print on this
// desktop, as text on standard output. The regional settings are read from the desktop after
// making the application object, as the program's start-up does; the cheque reports run from
// the cheque window with its date boxes written as this desktop writes a day, the vouchers
// through the print driver, each electronic one with the text its QR holds.
// Lines: "regional <decimal><group> <short date>", then per document "== <name>" followed by
// "T" title, "E" head lines, "C" column titles, one line per band (its kind and its cells
// separated by " | "), "F" footer lines, and "Q" for a QR text. Failures go to standard error
// with a failing exit.
#include "buttonbar/TBarRep.h"
#include "cheques/CamposEntrada.h"
#include "cheques/FrmValdrix.h"
#include "core/db/ModuloCompartido.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Documento.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "printing/FilasComprobante.h"
#include "printing/ImprimirComprobante.h"
#include "receipts/ReciboAuxiliar.h"
#include "sql/DemoData.h"
#include "startup/ConfiguracionRegional.h"
#include "tests/support/LectorQR.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QRadioButton>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Writes the reason to standard error and ends the program with exit code 3. `main` also uses it
// for wrong usage and for unexpected message boxes.
[[noreturn]] void fallar(const QString &motivo)
{
    std::fputs((motivo + u'\n').toUtf8().constData(), stderr);
    // `_Exit` runs no destructors and no exit handlers, so every stream, including the report
    // lines already sent to stdout, is flushed first.
    std::fflush(nullptr);
    std::_Exit(3);
}

// Does not flush. Output is flushed at the end of `main`, or in `fallar`.
void decir(const QString &linea)
{
    std::fputs((linea + u'\n').toUtf8().constData(), stdout);
}

const char *tipoBanda(report::TipoBanda t)
{
    switch (t) {
    case report::TipoBanda::EncabezadoGrupo: return "G";
    case report::TipoBanda::Detalle: return "D";
    case report::TipoBanda::PieGrupo: return "P";
    case report::TipoBanda::TotalReporte: return "R";
    case report::TipoBanda::Texto: return "X";
    case report::TipoBanda::SaltoPagina: return "S";
    }
    // Reached only for a value outside the listed enumerators. Such a band prints as `?`.
    return "?";
}

void listar(const report::Documento &doc)
{
    decir(QStringLiteral("== ") + doc.nombre);
    decir(QStringLiteral("T ") + doc.titulo);
    for (const QString &l : doc.encabezado)
        decir(QStringLiteral("E ") + l);
    QStringList titulos;
    for (const report::Columna &c : doc.columnas)
        titulos << c.titulo;
    decir(QStringLiteral("C ") + titulos.join(QStringLiteral(" | ")));
    for (const report::Banda &b : doc.bandas)
        decir(QString::fromLatin1(tipoBanda(b.tipo)) + u' ' + b.celdas.join(QStringLiteral(" | ")));
    for (const QString &l : doc.pie)
        decir(QStringLiteral("F ") + l);
    // Subreports come after the parent's footer and are listed recursively, each with its own `==`
    // line.
    for (const report::Documento &sub : doc.subreportes)
        listar(sub);
}

// A day as the operator of this desktop writes it into a date box.
QString dia(int anio, int mes, int d)
{
    // Formatted with the current regional short date, so the text is what this desktop's operator
    // would type into a date box.
    return vb::Format(QVariant(QDate(anio, mes, d)), QStringLiteral("Short Date"));
}

void reportesDeCheques(const QString &carpeta)
{
    // Templates are read from the demo folder. The progress callback returns true at every step.
    gReporte.setCarpetaReportes(carpeta);
    gReporte.setAvance([](const QString &, int, int) { return true; });
    // The query masks go to a file in the temporary folder. They must be generated before the
    // cheque window can run its reports.
    gConsulta().gRutaMascaraConsultas = QDir::temp().filePath(QStringLiteral("consultas.kqx"));
    gConsulta().gUsarMascarasConsultas = true;
    if (!GeneraMascarasConsultas())
        fallar(QStringLiteral("No se generaron las máscaras de consulta"));
    FrmValdrix ventana;
    ventana.Preparar();
    ventana.show();
    // Each run picks a report kind by option index and fills one or two date boxes. A null
    // `campo2` means only the first box is filled.
    const struct {
        int tipo;
        const char *campo1;
        QString texto1;
        const char *campo2;
        QString texto2;
    } corridas[] = {
        {0, "FechaDesde", dia(2026, 6, 1), "FechaHasta", dia(2026, 12, 14)},
        {1, "FechaDesde", dia(2026, 6, 1), "FechaHasta", dia(2026, 12, 14)},
        {2, "FechaHastaS", dia(2026, 12, 14), nullptr, {}},
    };
    for (const auto &c : corridas) {
        ventana.OptTipo(c.tipo)->click();
        // Every box is cleared first, so no value from the previous run carries into this one.
        for (QWidget *caja : ventana.TxtFields())
            cheques::ponerTextoCaja(caja, QString());
        cheques::ponerTextoCaja(ventana.Caja(QString::fromLatin1(c.campo1)), c.texto1);
        if (c.campo2)
            cheques::ponerTextoCaja(ventana.Caja(QString::fromLatin1(c.campo2)), c.texto2);
        // The report goes to a saved-report file instead of a printer. `gReporte.Documento()` then
        // holds what the run produced.
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), QDir::temp().filePath(QStringLiteral("cheques.rpt")));
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoReporteGuardado));
        QString error;
        if (!ventana.CmdAceptar(&error))
            fallar(error);
        listar(gReporte.Documento());
    }
}

QString qrDe(const QString &tc, const QString &id)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT QR_AFIP FROM AUX_MV_CPTEQR WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id), rs);
    // A closed recordset or no row gives an empty text, and the caller then prints no `Q` line.
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return QString();
    const QByteArray imagen = rs.Fields()[0].Value().toByteArray();
    gDll.CierraRecordset(rs);
    if (imagen.isEmpty())
        return QString();
    QString error;
    // The stored picture is decoded back into text. A decoding error ends the program instead of
    // printing a partial listing.
    const QString texto = leerQR(imagen, &error);
    if (!error.isEmpty())
        fallar(error);
    return texto;
}

QString cuentaDe(const QString &tc, const QString &id)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT CUENTA FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id), rs);
    // No open recordset or no row gives an empty account.
    const QString cuenta = rs.State() == ado::adStateOpen && !rs.Eof() ? rs.Fields()[0].Value().toString() : QString();
    gDll.CierraRecordset(rs);
    return cuenta;
}

// The demo's vouchers: invoices and notes with their print rows (the QR's among them), then
// receipts and payments with the rows of the receipt printing.
void comprobantes()
{
    const struct {
        const char *tc;
        const char *id;
        const char *clave;
    } demo[] = {{"FC", "000100001001A", ""}, {"FC", "000100001002B", ""}, {"FC", "000100001003A", ""},
                {"FC", "000100001004A", ""}, {"FC", "000100001005A", ""}, {"NC", "000100000045A", ""},
                {"ND", "000100000012A", ""}, {"CB", "000100000200X", ""}, {"OPG", "000100000300X", ""},
                {"PG", "000100000400X", "LiqOPG"}};
    for (const auto &c : demo) {
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        // One empty formula. The receipt path can change the list, and the same list is then
        // passed on to `ImprimirComprobante`.
        QStringList formulas{QString()};
        if (tc == QLatin1String("FC") || tc == QLatin1String("NC") || tc == QLatin1String("ND")) {
            QString tipo = tc;
            // The id is split into 4, 8 and 1 characters: `000100001001A` gives `0001`, `00001001`
            // and `A`.
            if (!GeneraAuxiliarComprobantes(tipo, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3, QString(),
                                            QString(), QString(), QString(), QString(), QString(), QString()))
                fallar(QStringLiteral("Sin filas de impresión: %1 %2").arg(tc, id));
        } else if (!GeneraAuxiliarRecibo_PagoCobranza(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1),
                                                      tc == QLatin1String("CB") ? QString() : cuentaDe(tc, id), formulas, 1, -1)) {
            fallar(QStringLiteral("Sin filas de impresión: %1 %2").arg(tc, id));
        }
        std::vector<report::Documento> corridas;
        // Each print run that reaches its first page adds the document it is building. A voucher
        // printed as several runs therefore yields several documents.
        gReporte.setAvance([&](const QString &etapa, int hechas, int) {
            if (etapa == QStringLiteral("Páginas") && hechas == 1)
                corridas.push_back(gReporte.Documento());
            return true;
        });
        // The voucher is printed to a PDF file in the temporary folder. Only the captured
        // documents are listed.
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), QDir::temp().filePath(QStringLiteral("comprobante.pdf")));
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoPdf));
        QStringList orden{QString()};
        QString formula;
        qint16 destino = maker::Reporte::DestinoArchivo;
        bool contable = false;
        // An empty `clave` in the table means the voucher type itself is used as the key.
        const QString clave = *c.clave ? QString::fromLatin1(c.clave) : tc;
        ImprimirComprobante(tc, id, QStringLiteral("0"), clave, orden, formula, formulas, destino, false, QString(), QString(),
                            contable, false);
        // The callback is replaced before `corridas` goes out of scope. The old one holds a
        // reference to that vector, and any later print would write through it.
        gReporte.setAvance([](const QString &, int, int) { return true; });
        // If no first page was ever reached, the voucher is reported as not printed, along with
        // the report's last error.
        if (corridas.empty())
            fallar(QStringLiteral("%1 %2 no se imprimió: %3").arg(tc, id, gReporte.UltimoError()));
        decir(QStringLiteral("== %1 %2").arg(tc, id));
        for (const report::Documento &doc : corridas)
            listar(doc);
        if (const QString qr = qrDe(tc, id); !qr.isEmpty())
            decir(QStringLiteral("Q ") + qr);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LeerConfiguracionRegional();
    if (argc != 2)
        fallar(QStringLiteral("Uso: valdrix_listados_demo <carpeta de la demo>"));
    // Any message box the operator did not expect ends the program, naming the message.
    ui::OperadorGuion::alFallar = [](const QString &mensaje) { fallar(QStringLiteral("Aviso no previsto: ") + mensaje); };
    ui::OperadorGuion operador;
    const QString carpeta = QFile::decodeName(argv[1]);
    const QString base = QString::fromLatin1(demo::kBaseDemo);
    // The database name doubles as the user name and the password.
    gDll.gServidor = QStringLiteral("sqlite:") + carpeta;
    gDll.gDBName = base;
    gDll.gUsuario = base;
    gDll.gUserPassWord = base;
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    if (!gDll.gOpenFlag)
        fallar(QStringLiteral("No se abrió la base de la demo en ") + carpeta);
    gDll.gEsAdmin = true;

    const vb::RegionalSettings &r = vb::regional();
    // The first output line gives the decimal and group separators, with no space between them,
    // followed by the short date format.
    decir(QStringLiteral("regional %1%2 %3").arg(r.decimal).arg(r.group).arg(r.shortDate));
    reportesDeCheques(carpeta);
    comprobantes();
    std::fflush(nullptr);
    return 0;
}
