/*
 * Exercises the option-list uses of the list window: checked options, a single choice from strings
 * or from a file's lines, the row order and the window width. Each test queues a script with
 * operador.siguienteVentana before the call that opens the window. It then checks the call's
 * return value and the fields of gConsulta().
 */
#include "ConsultaBase.h"

#include "lookup/Lib_FrmCons3.h"

#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class OpcionesTest : public ConsultaBase {};

TEST_F(OpcionesTest, CheckOpcionesShowsTheTextsWithTheirMarks)
{
    Lib_ClsCons3 &c = gConsulta();
    c.CampoDevuelto = "sin tocar";
    operador.siguienteVentana([](QWidget *w) {
        auto *v = static_cast<Lib_FrmCons3 *>(w);
        EXPECT_EQ(v->windowTitle(), "Opciones");
        EXPECT_FALSE(v->botonNuevaBusqueda()->isVisible());
        QTreeWidget *l = v->lista();
        ASSERT_EQ(l->topLevelItemCount(), 3);
        EXPECT_EQ(l->topLevelItem(0)->text(0), "Alfa");
        EXPECT_EQ(l->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(l->topLevelItem(1)->checkState(0), Qt::Unchecked);
        EXPECT_EQ(l->topLevelItem(2)->checkState(0), Qt::Checked);
        l->topLevelItem(1)->setCheckState(0, Qt::Checked);
        v->CmdAceptar_Click();
    });
    // Each entry's first character is its starting mark, '1' checked and '0' not, and it is
    // dropped from the caption. The call returns an empty string, puts every checked text in
    // Valores and leaves CampoDevuelto alone.
    EXPECT_EQ(c.CheckOpciones("Opciones", {}, {"1Alfa", "0Beta", "1Gama"}), "");
    EXPECT_EQ(c.Valores, (QStringList{"Alfa", "Beta", "Gama"}));
    EXPECT_EQ(c.CampoDevuelto, "sin tocar");
}

TEST_F(OpcionesTest, MenuOpcionesAndFileLinesReturnTheChosenText)
{
    Lib_ClsCons3 &c = gConsulta();
    // Builds a script that selects the row at the given index and accepts it, so indexes count in
    // the sorted list.
    const auto elegir = [](int fila) {
        return [fila](QWidget *w) {
            auto *v = static_cast<Lib_FrmCons3 *>(w);
            QTreeWidgetItem *item = v->lista()->topLevelItem(fila);
            v->lista()->setCurrentItem(item);
            item->setSelected(true);
            v->CmdAceptar_Click();
        };
    };
    operador.siguienteVentana(elegir(1));
    EXPECT_EQ(c.MenuOpciones("Elija", {"Uno", "Dos"}), "Uno"); // the list sorts itself: Dos, Uno

    QTemporaryDir dir;
    QFile f(dir.filePath("lineas.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is Windows-1252 with CRLF endings. Byte 0xED must read back as í, and the line ends
    // are dropped.
    f.write("Primera l\xEDnea\r\nSegunda\r\n");
    f.close();
    operador.siguienteVentana(elegir(0));
    EXPECT_EQ(c.ConsultaDesdeArchivo("Archivo", f.fileName()), QString::fromUtf8("Primera línea"));

    // Queues the OK answer for the missing-file warning, which must then be recorded exactly once.
    operador.responder(ui::vbOK);
    EXPECT_EQ(c.ConsultaDesdeArchivo("Archivo", dir.filePath("no.txt")), "");
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().texto,
              "No existe el archivo " + dir.filePath("no.txt") + " que desea consultar consulta ");
}

// A pick list sorts its rows as the heading sort of the list window does.
TEST_F(OpcionesTest, APickListSortsInTheTextOrderOfTheDatabase)
{
    Lib_ClsCons3 &c = gConsulta();
    operador.siguienteVentana([](QWidget *w) {
        QTreeWidget *l = static_cast<Lib_FrmCons3 *>(w)->lista();
        QStringList filas;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            filas.append(l->topLevelItem(i)->text(0));
        // Case and accents do not split the order. Álvarez sits after alfa, and Gómez comes before
        // Gonzalez because ó sorts as o and m precedes n.
        EXPECT_EQ(filas, (QStringList{"alfa", "\u00c1lvarez", "beta", "G\u00f3mez", "Gonzalez", "Zeta"}));
    });
    c.MenuOpciones("Nombres", {"beta", "Zeta", "Gonzalez", "\u00c1lvarez", "G\u00f3mez", "alfa"});
}

// 120 twips a character of the longest text (title or entry), or the screen's width.
TEST_F(OpcionesTest, APickListIsAsWideAsItsLongestText)
{
    Lib_ClsCons3 &c = gConsulta();
    // 10 characters × 120 = 1200 twips, which the test divides by 15 to get 80 pixels. The 15
    // characters of "1Catorce letras" give 1800 twips, or 120 pixels. 400 characters are capped at
    // the screen's available width.
    operador.siguienteVentana([](QWidget *w) { EXPECT_EQ(w->width(), 1200 / 15); });
    c.MenuOpciones("Diez letra", {"Seis l", "Dos"});
    operador.siguienteVentana([](QWidget *w) { EXPECT_EQ(w->width(), 1800 / 15); });
    c.CheckOpciones("Uno", {}, {"1Catorce letras", "0Corto"}); // the mark counts too

    const QString larga(400, QLatin1Char('x'));
    operador.siguienteVentana([](QWidget *w) {
        EXPECT_EQ(w->width(), w->screen()->availableGeometry().width());
    });
    c.MenuOpciones("Larga", {larga});
}

} // namespace
