/*
 * Drives the report preview window the way an operator would and checks what it prints, saves and
 * shows. In the first test a scripted operator runs each queued callback on the next window that
 * appears. The preview callback clicks through the pages, the zoom, printing, saving and closing,
 * and it queues the print and save dialog scripts just before each click that opens one. All of
 * this runs inside mostrarVistaPrevia, so the window list and the PDF files are checked once it
 * returns. The second test opens the preview directly and checks that the page fills the width on
 * opening and after a resize.
 */
#include "DocumentoPrueba.h"

#include "platform/report/Salidas.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/OperadorGuion.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only return from a void function. A
// missing name is reported with the name, and the null pointer is still handed back to the caller.
QToolButton *boton(QWidget *w, const char *nombre)
{
    auto *b = w->findChild<QToolButton *>(QString::fromLatin1(nombre));
    EXPECT_NE(b, nullptr) << nombre;
    return b;
}

// The print dialog's own fields: the PDF file and, when given, a page range.
ui::OperadorGuion::Guion imprimirA(const QString &pdf, int desde = 0, int hasta = 0)
{
    // Captures by value because the script runs later, when the dialog is shown, after imprimirA
    // has returned.
    return [=](QWidget *w) {
        auto *dialogo = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dialogo, nullptr);
        // The fields are looked up by object name inside the dialog. With desde at 0 the whole
        // document prints; otherwise printRange must be checked for the from and to boxes to
        // count. For example, imprimirA(parcial, 2, 3) yields a two-page PDF holding pages 2 and
        // 3.
        w->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdf);
        if (desde > 0) {
            w->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
            w->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(desde);
            w->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(hasta);
        }
        // Accepting the dialog is what lets the preview go on and write the PDF to the file name
        // set above.
        dialogo->accept();
    };
}

} // namespace

TEST(VistaPrevia, PaginasZoomImprimirYGuardarBajoElOperador)
{
    QTemporaryDir dir;
    const QString impreso = dir.filePath(QStringLiteral("impreso.pdf"));
    const QString parcial = dir.filePath(QStringLiteral("parcial.pdf"));
    const QString guardado = dir.filePath(QStringLiteral("guardado.pdf"));
    // 300 rows are enough to span more than three pages, which the page-navigation checks below
    // need.
    const Documento d = prueba::cheques(300);

    ui::OperadorGuion op;
    op.siguienteVentana([&](QWidget *w) {
        auto *v = qobject_cast<VistaPrevia *>(w);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Vista previa - Cheques recibidos"));
        const int total = v->paginas();
        ASSERT_GT(total, 3);
        // The page label shows only the total, as "de N", beside the page number box.
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblPaginas"))->text(), QStringLiteral("de %1").arg(total));
        EXPECT_EQ(v->paginaActual(), 1);
        // On the first page there is nowhere back to go, so Anterior starts disabled.
        EXPECT_FALSE(boton(w, "cmdAnterior")->isEnabled());

        boton(w, "cmdSiguiente")->click();
        EXPECT_EQ(v->paginaActual(), 2);
        boton(w, "cmdUltima")->click();
        EXPECT_EQ(v->paginaActual(), total);
        EXPECT_FALSE(boton(w, "cmdSiguiente")->isEnabled());
        // From the last page, PageUp steps back one page and Ctrl+Home jumps to the first, both
        // through the keyboard rather than the buttons.
        QTest::keyClick(w, Qt::Key_PageUp);
        EXPECT_EQ(v->paginaActual(), total - 1);
        QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v->paginaActual(), 1);
        auto *numero = w->findChild<QSpinBox *>(QStringLiteral("txtPagina"));
        numero->setValue(3);
        EXPECT_EQ(v->paginaActual(), 3);

        auto *zoom = w->findChild<QComboBox *>(QStringLiteral("cboZoom"));
        auto *hoja = w->findChild<QLabel *>(QStringLiteral("lblHoja"));
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
        // At 100% the sheet is its real width on screen: 210 mm converted through the logical DPI.
        // At 96 dpi that is 210 / 25.4 * 96 ≈ 793.7 px, with 2 px of slack for rounding.
        const int ancho100 = hoja->pixmap().width();
        EXPECT_NEAR(ancho100, 210 / 25.4 * w->logicalDpiX(), 2);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
        EXPECT_DOUBLE_EQ(v->zoom(), 2.0);
        EXPECT_NEAR(hoja->pixmap().width(), 2 * ancho100, 2);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("Página entera")));
        // Whole-page zoom scales the sheet so that its full height fits inside the visible area.
        EXPECT_LE(hoja->pixmap().height(), w->findChild<QWidget *>(QStringLiteral("areaHoja"))->height());

        // Each script is queued before the click, because the click opens a modal dialog and the
        // operator must already hold the answer for it.
        op.siguienteVentana(imprimirA(impreso));
        boton(w, "cmdImprimir")->click();
        op.siguienteVentana(imprimirA(parcial, 2, 3));
        boton(w, "cmdImprimir")->click();
        // The save dialog must be a save-mode file dialog offering a default name built from the
        // report. The test replaces that name with a full path inside the temporary directory.
        op.siguienteVentana([&](QWidget *f) {
            auto *dialogo = qobject_cast<QFileDialog *>(f);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                      QStringLiteral("RP_CHEQUESRECIBIDOS.pdf"));
            f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(guardado);
            static_cast<QDialog *>(dialogo)->accept();
        });
        boton(w, "cmdGuardarPdf")->click();

        v->irAPagina(total);
        // Lets the page change repaint before grabbing, so the screenshot shows the requested
        // page.
        QCoreApplication::processEvents();
        EXPECT_TRUE(v->grab().save(QDir::current().filePath(QStringLiteral("vista_previa_ultima.png"))));
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("Ancho de página")));
        v->irAPagina(1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(v->grab().save(QDir::current().filePath(QStringLiteral("vista_previa.png"))));
        boton(w, "cmdCerrar")->click();
        EXPECT_FALSE(w->isVisible());
    });
    mostrarVistaPrevia(d);

    // The operator records each window's class name in the order shown: the preview, the two print
    // dialogs, then the file dialog.
    EXPECT_EQ(op.ventanas(), (QStringList{QStringLiteral("report::VistaPrevia"), QStringLiteral("QPrintDialog"),
                                          QStringLiteral("QPrintDialog"), QStringLiteral("QFileDialog")}));
    EXPECT_TRUE(op.errores().isEmpty()) << op.errores().join(QLatin1Char('\n')).toStdString();

    const QStringList paginas = prueba::paginasPdf(impreso);
    ASSERT_GT(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Cheques recibidos")));
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("TOTAL-GENERAL")));
    // The footer's page count must match the number of pages in the printed PDF. The grand total
    // appears only on the last page.
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Página %1 de %1").arg(paginas.size())));
    // Saving to PDF and printing to a PDF file must produce the same text.
    EXPECT_EQ(prueba::textoPdf(guardado), prueba::textoPdf(impreso));

    const QStringList rango = prueba::paginasPdf(parcial);
    ASSERT_EQ(rango.size(), 2);
    // A range keeps each page's number and total from the whole report. Page 2 of the partial file
    // still reads "Página 2 de N", where N counts every page.
    EXPECT_TRUE(rango[0].contains(QStringLiteral("Página 2 de %1").arg(paginas.size())));
    EXPECT_TRUE(rango[1].contains(QStringLiteral("Página 3 de %1").arg(paginas.size())));
}

// With no zoom chosen, the preview opens in page-width mode and keeps filling the width when the
// window grows.
TEST(VistaPrevia, AbreAnchoDePaginaLlenandoElAnchoYLoSigueAlCambiarDeTamano)
{
    const Documento d = prueba::cheques(3);
    VistaPrevia v(d);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    auto *area = v.findChild<QWidget *>(QStringLiteral("areaHoja"));
    auto *hoja = v.findChild<QLabel *>(QStringLiteral("lblHoja"));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(hoja, nullptr);
    // The page width is taken in logical pixels, dividing by devicePixelRatio, and must fall
    // between 90% and 100% of the viewport width. For an 800 px viewport that means above 720 and
    // at most 800.
    const auto llena = [&] {
        const int visible = static_cast<QAbstractScrollArea *>(area)->viewport()->width();
        const int pagina = qRound(hoja->pixmap().width() / hoja->pixmap().devicePixelRatio());
        return pagina > visible * 0.9 && pagina <= visible;
    };
    EXPECT_EQ(v.findChild<QComboBox *>(QStringLiteral("cboZoom"))->currentText(), QStringLiteral("Ancho de página"));
    EXPECT_TRUE(llena()) << hoja->pixmap().width() << " of " << area->width();
    EXPECT_TRUE(v.grab().save(QDir::current().filePath(QStringLiteral("vista_previa_al_abrir.png"))));

    const int antes = hoja->pixmap().width();
    v.resize(v.width() + 300, v.height());
    // The rescale after a resize arrives through events, so the test waits up to five seconds for
    // a wider pixmap instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hoja->pixmap().width() > antes; }, 5000));
    EXPECT_TRUE(llena()) << hoja->pixmap().width() << " of " << area->width();
}
