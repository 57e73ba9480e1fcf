/*
 * Checks that, under English regional settings, the dialogs the program shows speak Spanish once
 * ui::cargarTraduccionesDeQt has run, while number and date formats stay English. The dialogs
 * checked are the file dialogs, the print dialog, the printer properties and the date picker. Two
 * helpers read texts off a dialog: rotulos takes only visible captions, and textosDe takes
 * everything a person may read. File dialogs that the program opens itself are read from a
 * zero-delay timer that fires inside their modal loop, so the reading happens while the opening
 * call is still blocked. Each dialog is also saved as a screen capture under a fixed name.
 */
#include "platform/report/VistaPrevia.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/ui/TraduccionesQt.h"
#include "tests/platform/report/DocumentoPrueba.h"
#include "tests/support/CapturaPantalla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Every caption a person reads on the dialog: buttons and labels, without their "&" marks.
QStringList rotulos(QWidget *dialogo)
{
    // Only buttons and labels count, and only those shown when the dialog is, so a caption kept
    // hidden in this layout neither passes nor fails a check.
    QStringList textos;
    for (const QAbstractButton *b : dialogo->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(dialogo) && !b->text().isEmpty())
            textos << b->text().remove(u'&');
    for (const QLabel *l : dialogo->findChildren<QLabel *>())
        if (l->isVisibleTo(dialogo) && !l->text().isEmpty())
            textos << l->text().remove(u'&');
    return textos;
}

// Every text a person may read on the window: captions, group titles, tool tips, list and tab
// items, column heads and the rows of lists, without their "&" marks. Widgets hidden for the
// printer at hand are read too: another printer shows them.
QStringList textosDe(QWidget *ventana)
{
    QStringList textos;
    // Empty texts add nothing, so widgets with no tool tip are skipped; the '&' marks are removed
    // from a copy, which leaves the widget's own text untouched.
    const auto agregar = [&](const QString &texto) {
        if (!texto.isEmpty())
            textos << QString(texto).remove(u'&');
    };
    // findChildren walks every descendant, not only direct children, and unlike rotulos nothing
    // here checks visibility.
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        agregar(w->toolTip());
        if (const auto *b = qobject_cast<QAbstractButton *>(w)) {
            agregar(b->text());
        } else if (const auto *l = qobject_cast<QLabel *>(w)) {
            agregar(l->text());
        } else if (const auto *g = qobject_cast<QGroupBox *>(w)) {
            agregar(g->title());
        } else if (const auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                agregar(c->itemText(i));
        } else if (const auto *t = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                agregar(t->tabText(i));
        } else if (const auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            const QAbstractItemModel *m = v->model();
            // Only the top level under the view's root is read, column by column: first the
            // column's horizontal header, then that column's cell in every row.
            for (int columna = 0; columna < m->columnCount(v->rootIndex()); ++columna) {
                agregar(m->headerData(columna, Qt::Horizontal).toString());
                for (int fila = 0; fila < m->rowCount(v->rootIndex()); ++fila)
                    agregar(m->index(fila, columna, v->rootIndex()).data().toString());
            }
        }
    }
    return textos;
}

// The file list names each entry's type once the dialog's reading of the folder has ended.
void esperarTipos(QFileDialog *dialogo, const QString &entrada)
{
    // The detailed list is found by its object name; the first column is matched against the
    // entry's name and the third column, index 2, is read as its type.
    auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_TRUE(lista);
    const auto tipo = [&] {
        const QAbstractItemModel *m = lista->model();
        for (int fila = 0; fila < m->rowCount(lista->rootIndex()); ++fila)
            if (m->index(fila, 0, lista->rootIndex()).data().toString() == entrada)
                return m->index(fila, 2, lista->rootIndex()).data().toString();
        return QString();
    };
    // Polls at most 250 times with 20 ms waits, about 5 seconds, processing events in between so
    // the folder reading can progress; an entry that never gets a type fails with its name.
    for (int i = 0; i < 250 && tipo().isEmpty(); ++i)
        QTest::qWait(20);
    ASSERT_FALSE(tipo().isEmpty()) << entrada.toStdString();
}

// The texts of the file dialog that `abrir` opens through the desktop operator, read on the
// test's folder and on the computer's drives.
QStringList textosDelDialogoDeArchivos(const QString &carpeta, const QString &captura, const std::function<void()> &abrir)
{
    QStringList textos;
    // Set before abrir is called: abrir blocks in the dialog's modal loop, and this zero-delay
    // timer fires inside that loop, when the dialog is already the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        // The test folder is shown first, and both the PDF and the subfolder must have a type
        // before reading, so the type captions are present in the texts.
        dialogo->setDirectory(carpeta);
        esperarTipos(dialogo, QStringLiteral("reporte.pdf"));
        esperarTipos(dialogo, QStringLiteral("anteriores"));
        capturaDePantalla(dialogo, captura);
        textos << textosDe(dialogo);
        // An empty directory moves the dialog to its top level, where the drives are listed; "/"
        // is the entry waited on there.
        dialogo->setDirectory(QString());
        esperarTipos(dialogo, QStringLiteral("/"));
        textos << textosDe(dialogo);
        // Rejecting ends the modal loop, so abrir returns and the texts gathered by reference are
        // complete when they are returned.
        dialogo->reject();
    });
    abrir();
    return textos;
}

// Fails the test unless the window is exposed in time, so the reads and captures that follow see a
// drawn window.
void mostrar(QWidget *w)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

// On an English desktop: Qt's own dialogs speak Spanish once the program has loaded Qt's
// translations, and the formats of the regional settings stay English.
class DialogosDeQt : public ::testing::Test {
protected:
    // Runs once before the suite: the default locale becomes English (United States), so formats
    // follow it, and the loading of Qt's translations is asserted.
    static void SetUpTestSuite()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(ui::cargarTraduccionesDeQt());
    }
    // Puts the system locale back as the default, so later suites do not run under English.
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::system()); }

    // A fresh empty folder for each test; NingunDialogoDelProgramaQuedaEnIngles fills it with
    // entries to list.
    QTemporaryDir carpeta;
};

TEST_F(DialogosDeQt, LosDeArchivosYDeImpresionEnCastellano)
{
    // Each case gives the window title, the accept mode, the caption the accept button must show,
    // and the capture's name.
    const struct {
        const char *titulo;
        QFileDialog::AcceptMode modo;
        const char *accion;
        const char *captura;
    } casos[] = {{"Guardar PDF", QFileDialog::AcceptSave, "Guardar", "dialogo_guardar_pdf"},
                 {"Abrir", QFileDialog::AcceptOpen, "Abrir", "dialogo_abrir"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        QFileDialog dialogo(nullptr, QString::fromUtf8(c.titulo), carpeta.path(), QStringLiteral("Documentos PDF (*.pdf)"));
        // Qt's own widgets are needed so that findChildren can read the captions; a platform
        // dialog offers no child widgets to read.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(c.modo);
        mostrar(&dialogo);
        capturaDePantalla(&dialogo, QString::fromLatin1(c.captura));
        const QStringList textos = rotulos(&dialogo);
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.accion))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("Nombre de fichero:"))) << textos.join(u'|').toStdString();
        // None of Qt's English captions may remain among the visible ones.
        for (const char *ingles : {"Save", "Open", "Cancel", "Look in:", "File name:", "Files of type:"})
            EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles;
    }

    QPrinter impresora;
    QPrintDialog imprimir(&impresora);
    mostrar(&imprimir);
    capturaDePantalla(&imprimir, QStringLiteral("dialogo_imprimir"));
    const QStringList textos = rotulos(&imprimir);
    EXPECT_TRUE(textos.contains(QStringLiteral("Imprimir"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u'|').toStdString();
    for (const char *ingles : {"Print", "Cancel", "Properties", "Copies"})
        EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles;

    // Translations leave formats alone: under the English default, 1234.5 gets a comma for
    // thousands and a point for decimals, and 9 March 2026 reads month first as 3/9/26.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat), QStringLiteral("3/9/26"));
}

// The date picker names months and days in Spanish; the week starts as the regional settings
// have it (Sunday on this desktop).
TEST_F(DialogosDeQt, ElSelectorDeFechasNombraMesesYDiasEnCastellano)
{
    ui::DialogoFecha dialogo(QDate(2026, 3, 9));
    mostrar(&dialogo);
    capturaDePantalla(&dialogo, QStringLiteral("dialogo_fecha"));
    // The calendar is found by object name, and the month is read from its tool buttons.
    auto *calendario = dialogo.findChild<QCalendarWidget *>(QStringLiteral("calendario"));
    ASSERT_TRUE(calendario);
    QStringList textos;
    for (const QToolButton *b : calendario->findChildren<QToolButton *>())
        textos << b->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("marzo"))) << textos.join(u'|').toStdString();
    // The first row of the month's table holds the day names, in the order the week has.
    auto *tabla = calendario->findChild<QTableView *>();
    ASSERT_TRUE(tabla);
    QStringList dias;
    for (int columna = 0; columna < tabla->model()->columnCount(); ++columna)
        dias << tabla->model()->index(0, columna).data().toString();
    // Cells of the first row that hold no text are dropped, so only day names are counted; exactly
    // seven must remain.
    dias.removeAll(QString());
    ASSERT_EQ(dias.size(), 7) << dias.join(u'|').toStdString();
    // The first name must be Sunday as Qt spells it in Spanish (Argentina). This shows both that
    // the week starts on Sunday, as the English default has it, and that the name itself is
    // Spanish.
    EXPECT_EQ(dias.first(), QLocale(QLocale::Spanish, QLocale::Argentina).dayName(Qt::Sunday, QLocale::ShortFormat));
    EXPECT_TRUE(dias.contains(QStringLiteral("lun"))) << dias.join(u'|').toStdString();
    // Showing the dialog leaves its date as it was given.
    EXPECT_EQ(dialogo.fecha(), QDate(2026, 3, 9));
}

// Every dialog the program opens, read on an English desktop: none keeps a text in English but
// the names that are not ours to translate.
TEST_F(DialogosDeQt, NingunDialogoDelProgramaQuedaEnIngles)
{
    // Names of paper sizes, units and formats, as printers and standards give them.
    const QStringList ajenos = {"Legal",   "Quarto",     "Super A",     "Super B",    "ANSI C",
                                "ANSI D",  "ANSI E",     "PRC 16K",     "PRC 32K",    "JIS B5",
                                "Picas (P̸)", "Cicero (CC)", "Didot (DD)", "PDF"};
    // What these dialogs showed in English, the names above among them.
    const QStringList enIngles = QStringList{
        // the print dialog and its options
        "Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding",
        "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
        "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
        // the printer's properties: page set-up
        "Advanced", "There are conflicts in some options. Please fix them.",
        // the file dialogs
        "Folder", "Drive", "PDF document", "plain text document",
        // the date picker
        "March", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
    } + ajenos;

    // A subfolder and two files give the file dialogs a folder, a PDF and a text document to list
    // with their types; both files get the same few header bytes.
    QDir(carpeta.path()).mkdir(QStringLiteral("anteriores"));
    for (const char *nombre : {"reporte.pdf", "notas.txt"}) {
        QFile archivo(carpeta.filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("%PDF-1.4\n");
    }

    // Each dialog's texts are kept under a name, and that name is also the trace printed on
    // failure.
    QMap<QString, QStringList> vistos;
    const report::Documento documento = report::prueba::cheques();
    {
        // The scripted operator lives only in this block, until mostrarVistaPrevia returns.
        ui::OperadorGuion operador;
        // The outer handler gets the preview. Inside it, each siguienteVentana call comes just
        // before the click that opens its window: the print dialog first, then the PDF save
        // dialog.
        operador.siguienteVentana([&](QWidget *vista) {
            operador.siguienteVentana([&](QWidget *w) {
                ASSERT_TRUE(qobject_cast<QPrintDialog *>(w));
                // Buttons whose text ends in ">>" are clicked before the capture and the reading.
                for (QPushButton *b : w->findChildren<QPushButton *>())
                    if (b->text().endsWith(QLatin1String(">>")))
                        b->click();
                capturaDePantalla(w, QStringLiteral("dialogo_imprimir_copias"));
                auto *pestanas = w->findChild<QTabWidget *>(QStringLiteral("tabs"));
                ASSERT_TRUE(pestanas);
                // Tab index 1 is shown for the second capture; textosDe reads the widgets of every
                // tab anyway, shown or not.
                pestanas->setCurrentIndex(1);
                capturaDePantalla(w, QStringLiteral("dialogo_imprimir_opciones"));
                vistos[QStringLiteral("imprimir")] = textosDe(w);
                // Must be set before the click below: the properties window opens modal and the
                // click returns only once it closes, so the timer fires within its loop. It checks
                // that the active modal window is not the print dialog itself before reading and
                // closing it.
                QTimer::singleShot(0, [&] {
                    QWidget *propiedades = QApplication::activeModalWidget();
                    ASSERT_TRUE(propiedades && propiedades != w);
                    capturaDePantalla(propiedades, QStringLiteral("dialogo_propiedades_impresora"));
                    vistos[QStringLiteral("propiedades de la impresora")] = textosDe(propiedades);
                    propiedades->close();
                });
                w->findChild<QPushButton *>(QStringLiteral("properties"))->click();
            });
            vista->findChild<QToolButton *>(QStringLiteral("cmdImprimir"))->click();
            operador.siguienteVentana([&](QWidget *w) {
                auto *dialogo = qobject_cast<QFileDialog *>(w);
                ASSERT_TRUE(dialogo);
                dialogo->setDirectory(carpeta.path());
                esperarTipos(dialogo, QStringLiteral("reporte.pdf"));
                vistos[QStringLiteral("guardar PDF")] = textosDe(w);
            });
            vista->findChild<QToolButton *>(QStringLiteral("cmdGuardarPdf"))->click();
        });
        report::mostrarVistaPrevia(documento);
    }

    // The scripted operator is set aside so the three file calls below show real dialogs; the
    // value kept in guion is installed again afterwards.
    ui::Operador *guion = ui::Operador::instalar(nullptr);
    // Each call opens its dialog through the desktop operator, and textosDelDialogoDeArchivos
    // reads it at the test folder and again at the drives.
    vistos[QStringLiteral("abrir")] = textosDelDialogoDeArchivos(carpeta.path(), QStringLiteral("dialogo_abrir_archivo"), [] {
        ui::abrirArchivo(QStringLiteral("Abrir"), QString(), QString());
    });
    vistos[QStringLiteral("abrir varios")] = textosDelDialogoDeArchivos(carpeta.path(), QStringLiteral("dialogo_abrir_archivos"), [] {
        ui::abrirArchivos(QStringLiteral("Adjuntos"), QString(), QStringLiteral("Documentos PDF (*.pdf)"));
    });
    vistos[QStringLiteral("guardar")] = textosDelDialogoDeArchivos(carpeta.path(), QStringLiteral("dialogo_guardar_archivo"), [] {
        ui::guardarArchivo(QStringLiteral("Guardar archivo"), QString(), QString());
    });
    ui::Operador::instalar(guion);

    // The date picker is read while shown, with its calendar, from the same March 2026 date.
    ui::DialogoFecha fecha(QDate(2026, 3, 9));
    mostrar(&fecha);
    vistos[QStringLiteral("fecha")] = textosDe(&fecha);

    // The seven keys are imprimir, propiedades de la impresora, guardar PDF, abrir, abrir varios,
    // guardar and fecha; a lower count means a handler or timer never ran.
    ASSERT_EQ(vistos.size(), 7);
    for (auto it = vistos.cbegin(); it != vistos.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().isEmpty());
        for (const QString &texto : it.value())
            EXPECT_FALSE(enIngles.contains(texto) && !ajenos.contains(texto)) << texto.toStdString();
    }
    // The print options must show their Spanish captions, not merely lack the English ones.
    for (const char *castellano : {"Páginas", "Impresión a doble cara", "Desactivada", "Encuadernación por el lado largo"})
        EXPECT_TRUE(vistos[QStringLiteral("imprimir")].contains(QString::fromUtf8(castellano))) << castellano;
    EXPECT_TRUE(vistos[QStringLiteral("propiedades de la impresora")].contains(QStringLiteral("Avanzadas")));
    // Each file dialog read at the test folder must name both the PDF file's type and the folder
    // type in Spanish.
    for (const char *dialogo : {"guardar PDF", "abrir", "abrir varios", "guardar"})
        for (const char *tipo : {"Archivo PDF", "Carpeta"})
            EXPECT_TRUE(vistos[QString::fromLatin1(dialogo)].contains(QString::fromLatin1(tipo))) << dialogo << " " << tipo;
    // The drive type is checked on the open dialog alone.
    EXPECT_TRUE(vistos[QStringLiteral("abrir")].contains(QStringLiteral("Unidad")));
}

} // namespace
