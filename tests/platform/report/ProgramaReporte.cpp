// The report outputs as a process of its own, for the tests that run them where the test itself
// cannot: under a cap on the address space, on a disk that is full, as another user. It speaks
// Spanish as the program does, Qt's texts included.
//   abrir <archivo.rpt>...           one line each: "abierto" or the reader's message
//   escribir <pdf|impresion|html|rtf|xlsx|rpt> <ruta>   "escrito" or the output's message;
//                                    "impresion" prints to the file as the print dialog does
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"
#include "platform/ui/TraduccionesQt.h"

#include <QGuiApplication>
#include <QMap>
#include <QPrinter>
#include <QStringList>

#include <cstdio>

namespace {

void decir(const QString &linea)
{
    std::fputs((linea + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Two thousand rows: more than one block of any output, and more than a few kilobytes in each.
report::Documento documento()
{
    report::Documento d;
    d.titulo = QStringLiteral("Cheques en cartera");
    d.columnas = {{QStringLiteral("Número"), 30, report::Alineacion::Izquierda},
                  {QStringLiteral("Importe"), 30, report::Alineacion::Derecha}};
    for (int k = 1; k <= 2000; ++k)
        d.bandas.push_back({report::TipoBanda::Detalle, 0, {QString::number(10000 + k), QStringLiteral("%1,00").arg(k)},
                            {QString::number(10000 + k), double(k)}});
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ui::cargarTraduccionesDeQt();
    const QStringList args = app.arguments();
    QString error;
    using Salida = bool (*)(const report::Documento &, const QString &, QString &);
    const QMap<QString, Salida> salidas{
        {QStringLiteral("pdf"), [](const report::Documento &d, const QString &r, QString &e) { return report::escribirPdf(d, r, e); }},
        {QStringLiteral("impresion"),
         [](const report::Documento &d, const QString &r, QString &e) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(r);
             return report::imprimirEn(d, printer, e);
         }},
        {QStringLiteral("html"), &report::escribirHtml},
        {QStringLiteral("rtf"), &report::escribirRtf},
        {QStringLiteral("xlsx"), &report::escribirXlsx},
        {QStringLiteral("rpt"), &report::guardarReporte},
    };
    if (args.size() >= 3 && args[1] == QLatin1String("abrir")) {
        for (const QString &ruta : args.mid(2)) {
            report::Documento doc;
            decir(report::abrirReporteGuardado(ruta, doc, error) ? QStringLiteral("abierto") : error);
        }
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("escribir") && salidas.contains(args[2])) {
        const bool hecho = salidas.value(args[2])(documento(), args[3], error);
        decir(hecho ? QStringLiteral("escrito") : error);
        return 0;
    }
    decir(QStringLiteral("uso: abrir <archivo.rpt>... | escribir <pdf|impresion|html|rtf|xlsx|rpt> <ruta>"));
    return 2;
}
