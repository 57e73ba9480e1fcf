/*
 * Checks that each skin's text stays readable, requiring a contrast of at least 4.5 in every
 * measurement. The first test reads the colour pairs straight from each skin's palette, in both
 * the active and the inactive group. The second test builds a real window with a list, a tree, a
 * table, a drop-down and a text box, then loads and applies each skin and selects the first entry.
 * It then measures the selected text as actually painted, both with the focus on the control and
 * with the focus on another box. The contrast helpers come from the shared test support.
 */
#include "platform/ui/SkinFramework.h"
#include "tests/support/Contraste.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

namespace {

using Piel = ui::SkinFramework::Piel;

// Each skin paired with its file name base, which is used to build the path passed to LoadSkin.
const struct {
    Piel piel;
    const char *nombre;
} kPieles[] = {{Piel::Office2007, "Office2007"},
               {Piel::Vista, "Vista"},
               {Piel::WinXPLuna, "WinXP.Luna"},
               {Piel::WinXPRoyale, "WinXP.Royale"},
               {Piel::ITunes, "iTunes"}};

// Each text colour of a skin's palette on the background it is drawn on.
TEST(PielesLegibles, LosColoresDeTextoDeCadaPielSeLeen)
{
    // Each text role is paired with the background role it is drawn on, plus a label for failure
    // messages.
    const struct {
        QPalette::ColorRole texto;
        QPalette::ColorRole fondo;
        const char *nombre;
    } pares[] = {{QPalette::WindowText, QPalette::Window, "window"},
                 {QPalette::Text, QPalette::Base, "box"},
                 {QPalette::Text, QPalette::AlternateBase, "alternate row"},
                 {QPalette::ButtonText, QPalette::Button, "button"},
                 {QPalette::HighlightedText, QPalette::Highlight, "selection"}};
    for (const auto &p : kPieles) {
        const QPalette paleta = ui::SkinFramework::paleta(p.piel);
        for (const auto &par : pares)
            for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
                EXPECT_GE(contraste(paleta.color(grupo, par.texto), paleta.color(grupo, par.fondo)), 4.5)
                    << p.nombre << ", " << par.nombre << (grupo == QPalette::Active ? "" : " (inactive)");
    }
}

// A window of one skin with a list, a tree, a table, a drop-down list and a text box, each with
// its first entry (or its text) selected. The contrast of the selected text as painted, in the
// window with the focus on the control and with the focus elsewhere.
TEST(PielesLegibles, LaSeleccionDeListasYCajasSeLeeEnCadaPiel)
{
    for (const auto &p : kPieles) {
        QWidget ventana;
        auto *disposicion = new QVBoxLayout(&ventana);
        auto *lista = new QListWidget;
        lista->addItems({QStringLiteral("EMPRESA1 / SRV01"), QStringLiteral("EMPRESA2 / SRV02")});
        auto *arbol = new QTreeWidget;
        arbol->setHeaderHidden(true);
        arbol->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Cheques de terceros")}));
        arbol->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Cheques propios")}));
        auto *tabla = new QTableWidget(2, 1);
        tabla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Banco Nación")));
        tabla->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Banco Galicia")));
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
        auto *caja = new QLineEdit(QStringLiteral("ingrese el nombre"));
        // The box is sized to its text plus 8 px, so selecting all of it fills nearly the whole
        // measured area.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(caja->text()) + 8);
        // A second box exists only to take the focus away, for the unfocused measurement.
        QWidget *otro = new QLineEdit;
        for (QWidget *w : std::initializer_list<QWidget *>{lista, arbol, tabla, combo, caja, otro})
            disposicion->addWidget(w);
        ui::SkinFramework skin;
        // Skins load from Styles with a .cjstyles suffix. iTunes has no suffix and instead passes
        // Normalitunes.ini as the second argument.
        ASSERT_TRUE(skin.LoadSkin(QStringLiteral("Styles\\") + QString::fromLatin1(p.nombre)
                                      + (p.piel == Piel::ITunes ? QString() : QStringLiteral(".cjstyles")),
                                  p.piel == Piel::ITunes ? QStringLiteral("Normalitunes.ini") : QString()));
        ventana.show();
        ventana.activateWindow();
        // The skin is applied only once the window is active, so the active colours are the ones
        // painted.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        skin.ApplyWindow(&ventana);
        lista->setCurrentRow(0);
        arbol->setCurrentItem(arbol->topLevelItem(0));
        tabla->setCurrentCell(0, 0);

        // The selected text of each control: the control painted, and the part of it to measure.
        const std::function<void(QWidget *, const std::function<QRect()> &, const char *)> medir =
            [&](QWidget *enfocar, const std::function<QRect()> &zona, const char *que) {
                // Each control is measured twice, first with the focus on it and then with the
                // focus on the spare box. processEvents lets the focus change repaint before the
                // grab.
                for (QWidget *foco : {enfocar, otro}) {
                    foco->setFocus();
                    QApplication::processEvents();
                    QWidget *pintado = enfocar;
                    // Item views paint their items in the viewport, and visualItemRect is in
                    // viewport coordinates, so the viewport is grabbed instead of the view.
                    if (auto *vista = qobject_cast<QAbstractItemView *>(enfocar))
                        pintado = vista->viewport();
                    const QImage imagen = pintado->grab().toImage();
                    // The rectangle is shrunk by 2 px on each side to keep the item's frame and
                    // focus outline out of the measurement.
                    const QRect r = zona().adjusted(2, 2, -2, -2);
                    EXPECT_GE(contrasteDelTexto(imagen, r), 4.5)
                        << p.nombre << ", " << que << (foco == enfocar ? ", focused: " : ", without focus: ")
                        << colorDominante(imagen, r).name().toStdString();
                }
            };
        medir(lista, [&] { return lista->visualItemRect(lista->item(0)); }, "list");
        medir(arbol, [&] { return arbol->visualItemRect(arbol->topLevelItem(0)); }, "tree");
        medir(tabla, [&] { return tabla->visualItemRect(tabla->item(0, 0)); }, "table");
        medir(caja, [&] {
            caja->selectAll();
            return caja->rect().adjusted(2, 0, -2, 0);
        }, "text box");

        // The drop-down list opens in a separate popup window, so it is measured apart once that
        // window is exposed.
        combo->showPopup();
        QAbstractItemView *desplegable = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desplegable->window()));
        desplegable->setCurrentIndex(desplegable->model()->index(0, 0));
        QApplication::processEvents();
        const QImage imagen = desplegable->viewport()->grab().toImage();
        const QRect r = desplegable->visualRect(desplegable->model()->index(0, 0)).adjusted(2, 2, -2, -2);
        EXPECT_GE(contrasteDelTexto(imagen, r), 4.5)
            << p.nombre << ", drop-down list: " << colorDominante(imagen, r).name().toStdString();
        // The popup is closed before the window goes out of scope and the next skin is tried.
        combo->hidePopup();
    }
}

} // namespace
