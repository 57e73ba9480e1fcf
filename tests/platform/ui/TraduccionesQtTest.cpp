#include "platform/ui/DialogoFecha.h"
#include "platform/ui/TraduccionesQt.h"
#include "tests/support/CapturaPantalla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Every caption a person reads on the dialog: buttons and labels, without their "&" marks.
QStringList rotulos(QWidget *dialogo)
{
    QStringList textos;
    for (const QAbstractButton *b : dialogo->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(dialogo) && !b->text().isEmpty())
            textos << b->text().remove(u'&');
    for (const QLabel *l : dialogo->findChildren<QLabel *>())
        if (l->isVisibleTo(dialogo) && !l->text().isEmpty())
            textos << l->text().remove(u'&');
    return textos;
}

void mostrar(QWidget *w)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

// On an English desktop: Qt's own dialogs speak Spanish once the program has loaded Qt's
// translations, and the formats of the regional settings stay English.
class DialogosDeQt : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(ui::cargarTraduccionesDeQt());
    }
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::system()); }

    QTemporaryDir carpeta;
};

TEST_F(DialogosDeQt, LosDeArchivosYDeImpresionEnCastellano)
{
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
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(c.modo);
        mostrar(&dialogo);
        capturaDePantalla(&dialogo, QString::fromLatin1(c.captura));
        const QStringList textos = rotulos(&dialogo);
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.accion))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("Nombre de fichero:"))) << textos.join(u'|').toStdString();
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
    dias.removeAll(QString());
    ASSERT_EQ(dias.size(), 7) << dias.join(u'|').toStdString();
    EXPECT_EQ(dias.first(), QLocale(QLocale::Spanish, QLocale::Argentina).dayName(Qt::Sunday, QLocale::ShortFormat));
    EXPECT_TRUE(dias.contains(QStringLiteral("lun"))) << dias.join(u'|').toStdString();
    EXPECT_EQ(dialogo.fecha(), QDate(2026, 3, 9));
}

} // namespace
