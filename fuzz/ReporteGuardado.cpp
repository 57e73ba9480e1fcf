// Saved reports from outside. The first byte chooses what the rest is: the whole file, a
// compressed body or a plain body; the last two get a true header and digest, so the fuzzer
// reaches the body's reader instead of stopping at the digest, and a version, 1 to 4, so the
// head bands, the pictures' placement and the wrap marks are read too. A report that opens is
// laid out whole and a few of its pages drawn into a PDF in memory: the first two, the middle one
// and the last, where the head, a band split over pages and the page count show. Drawing every
// page would spend the time limit in the PDF writer on a long but sound report. Measuring wrapped
// texts needs the fonts of a GUI application, here on the offscreen platform.
#include "ArchivoFuzz.h"

#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run: Qt's fonts belong to it.
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    if (largo == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char *>(datos + 1), qsizetype(largo - 1));
    QByteArray archivo;
    if (datos[0] % 3 == 0) {
        archivo = resto;
    } else {
        const QByteArray comprimido = datos[0] % 3 == 1 ? resto : qCompress(resto);
        archivo = QByteArrayLiteral("\x89VXRPT\r\n\x1A\n");
        QDataStream o(&archivo, QIODevice::Append);
        o << quint32(datos[0] / 3 % 4 + 1) << quint64(comprimido.size());
        archivo += QCryptographicHash::hash(comprimido, QCryptographicHash::Sha256);
        archivo += comprimido;
    }
    const QString ruta = fuzz::archivoCon(reinterpret_cast<const uint8_t *>(archivo.constData()), size_t(archivo.size()),
                                          "reporte.rpt");
    report::Documento doc;
    QString error;
    if (!report::abrirReporteGuardado(ruta, doc, error))
        return 0;
    const report::Paginador paginador(doc);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&pdf);
    escritor.setPageLayout(paginador.diseno());
    QPainter painter;
    if (!painter.begin(&escritor))
        return 0;
    const int n = paginador.paginas();
    int anterior = -1;
    for (const int pagina : {0, 1, n / 2, n - 1}) {
        if (pagina <= anterior || pagina >= n)
            continue;
        if (anterior >= 0)
            escritor.newPage();
        paginador.dibujar(painter, pagina);
        anterior = pagina;
    }
    painter.end();
    return 0;
}
