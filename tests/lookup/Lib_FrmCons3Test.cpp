/*
 * Drives the lookup's list window with scripted operator answers and real key events: loading,
 * type-ahead, F5 re-queries with LIKE conditions, checked rows and quantities, heading sorts,
 * column widths kept in a widths file, load errors, the F12 shortage record, the new-register
 * command and where the window lands on the screen. Most tests go through consultar, which queues
 * a script for the next window and then runs ConsultaSearch with the driver's returned-columns
 * list, so the script runs while the window is up and the checks after it read what the driver
 * handed back. A few build the window themselves and show it through ui::mostrarModal or
 * Form_Load.
 */
#include "ConsultaBase.h"

#include "lookup/AnchosConsulta.h"
#include "lookup/Lib_FrmCons3.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include "tests/support/Plazo.h"

namespace {

using Guion = std::function<void(Lib_FrmCons3 *)>;

class ListaTest : public ConsultaBase {
protected:
    // Runs a lookup whose window the script drives.
    void consultar(const QString &sql, Guion guion, const QString &valoresDefault = {})
    {
        // The cast fails the test when the next window is not a list window, instead of running
        // the script on another kind.
        operador.siguienteVentana([guion](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            guion(v);
        });
        Lib_ClsCons3 &c = gConsulta();
        // The seventh argument false asks for the list window rather than the tree, and the
        // pre-check values go last.
        c.ConsultaSearch(sql, &c.CmpsDevueltos, {}, nullptr, nullptr, {}, false, valoresDefault);
    }
    // The text of one column of every row, top to bottom as shown.
    static QStringList textos(Lib_FrmCons3 *v, int columna = 0)
    {
        QStringList t;
        for (int i = 0; i < v->lista()->topLevelItemCount(); ++i)
            t.append(v->lista()->topLevelItem(i)->text(columna));
        return t;
    }
    static QStringList titulos(Lib_FrmCons3 *v)
    {
        QStringList t;
        for (int i = 0; i < v->lista()->columnCount(); ++i)
            t.append(v->lista()->headerItem()->text(i));
        return t;
    }
    // The first column of the first selected row, or an empty string when nothing is selected.
    static QString seleccion(Lib_FrmCons3 *v)
    {
        const auto sel = v->lista()->selectedItems();
        return sel.isEmpty() ? QString() : sel.first()->text(0);
    }
    // Sends the text as key events, so the window's type-ahead handlers run as they would for real
    // typing.
    static void escribir(QWidget *w, const QString &texto) { QTest::keyClicks(w, texto); }
};

TEST_F(ListaTest, LoadsWithHeadingsTypeAheadAndEnterReturnsTheValue)
{
    // Returning CODIGO makes the code column the returned value; codes are six characters
    // right-aligned with spaces, so 103 comes back as "   103".
    gConsulta().CampoDevuelto = "CODIGO";
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        EXPECT_EQ(titulos(v), (QStringList{"RAZON_SOCIAL", "CODIGO", "CONTACTO"}));
        EXPECT_EQ(textos(v), (QStringList{"D'ANGELO", "Ferretería El Tornillo", "Muñoz y Cía.", "O'Higgins"}));
        for (int i = 0; i < 3; ++i)
            EXPECT_GT(v->lista()->columnWidth(i), 20) << i;
        // One search box per column, each tagged with its column name.
        EXPECT_EQ(v->cantidadCajas(), 3);
        EXPECT_EQ(v->cajaBusqueda(2)->property("Tag").toString(), "CONTACTO");
        // Leading spaces and a different case still find the row; one more letter matching nothing
        // leaves the selection where it was, and clearing the box goes back to the first row.
        escribir(v->cajaBusqueda(0), "  muÑ");
        EXPECT_EQ(seleccion(v), "Muñoz y Cía.");
        escribir(v->cajaBusqueda(0), "x");
        EXPECT_EQ(seleccion(v), "Muñoz y Cía.");
        v->cajaBusqueda(0)->setEditText(QString());
        EXPECT_EQ(seleccion(v), "D'ANGELO");
        // The contact box searches its own column, not the name column.
        escribir(v->cajaBusqueda(2), "ju");
        EXPECT_EQ(seleccion(v), "Ferretería El Tornillo");
        // Enter on the list accepts the selected row and closes the window.
        QTest::keyClick(v->lista(), Qt::Key_Return);
        EXPECT_FALSE(v->isVisible());
    });
    EXPECT_EQ(gConsulta().ValorDevuelto, "   103");
}

// The list opens on its first row, current and selected: Enter takes it from the search box;
// Down there only moves the focus to the list, where the next Down moves on; a type-ahead
// that finds a row moves the selection to it.
TEST_F(ListaTest, ByKeyboardTheListStartsOnItsFirstRowSelected)
{
    // The rows come in name order with codes 102, 103, 104 and 101: one Down only reaches the
    // list, so two reach the second row, 103, while "o'h" selects the last row, 101, and Down then
    // keeps it.
    const struct {
        const char *escrito;
        QList<Qt::Key> teclas;
        const char *codigo;
    } casos[] = {
        {"", {Qt::Key_Return}, "   102"},
        {"", {Qt::Key_Down, Qt::Key_Return}, "   102"},
        {"", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "   103"},
        {"o'h", {Qt::Key_Return}, "   101"},
        {"o'h", {Qt::Key_Down, Qt::Key_Return}, "   101"},
    };
    for (const auto &c : casos) {
        gConsulta().CampoDevuelto = "CODIGO";
        consultar("VT_CLIENTES", [&c](Lib_FrmCons3 *v) {
            // The window opens with the focus in the first search box, or in the line edit of that
            // editable combo box.
            ASSERT_TRUE(v->focusWidget() == v->cajaBusqueda(0) || v->focusWidget() == v->cajaBusqueda(0)->lineEdit());
            escribir(v->focusWidget(), QString::fromUtf8(c.escrito));
            for (const Qt::Key tecla : c.teclas)
                QTest::keyClick(v->focusWidget(), tecla);
            EXPECT_FALSE(v->isVisible());
        });
        EXPECT_EQ(gConsulta().ValorDevuelto, QString::fromLatin1(c.codigo)) << c.escrito << " " << c.teclas.size();
    }
}

TEST_F(ListaTest, EscapeReturnsNothing)
{
    // Escape must clear the returned value and the returned-columns values, even though the
    // type-ahead had selected a row and both were set before the lookup.
    gConsulta().CampoDevuelto = "CODIGO";
    gConsulta().CmpsDevueltos = QStringList{"RAZON_SOCIAL"};
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        escribir(v->cajaBusqueda(0), "o'h");
        QTest::keyClick(v->lista(), Qt::Key_Escape);
        EXPECT_FALSE(v->isVisible());
    });
    EXPECT_TRUE(gConsulta().ValorDevuelto.isEmpty());
    EXPECT_TRUE(gConsulta().Valores.isEmpty());
}

TEST_F(ListaTest, AcceptHandsBackTheReturnedColumnsInOrder)
{
    Lib_ClsCons3 &c = gConsulta();
    // The returned column names no column and the second requested column does not exist; the test
    // expects one value per requested column, both the contact of the row found by "d'a", and the
    // returned value set to that contact too.
    c.CampoDevuelto = "NO_EXISTE";
    c.CmpsDevueltos = QStringList{"CONTACTO", "OTRA"};
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        escribir(v->cajaBusqueda(0), "d'a");
        v->CmdAceptar_Click();
    });
    EXPECT_EQ(c.Valores, (QStringList{"Marta D'Angelo", "Marta D'Angelo"}));
    EXPECT_EQ(c.ValorDevuelto, "Marta D'Angelo");
}

TEST_F(ListaTest, F5AddsLikeConditionsBeforeOrderByAndNewSearchRemovesThem)
{
    // F5 puts "RAZON_SOCIAL like 'D''AN%'" ahead of ORDER BY, doubling the typed apostrophe, and
    // empties the box; a second F5 from the contact box joins its condition with " and ", so both
    // apply and no row matches.
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        escribir(v->cajaBusqueda(0), "D'AN");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_EQ(textos(v), QStringList{"D'ANGELO"});
        EXPECT_TRUE(v->Sql.contains("RAZON_SOCIAL like 'D''AN%' ORDER BY RAZON_SOCIAL")) << v->Sql.toStdString();
        EXPECT_TRUE(v->cajaBusqueda(0)->currentText().isEmpty());

        v->cajaBusqueda(2)->setFocus();
        escribir(v->cajaBusqueda(2), "zz");
        QTest::keyClick(v->cajaBusqueda(2), Qt::Key_F5);
        EXPECT_TRUE(textos(v).isEmpty());
        EXPECT_TRUE(v->Sql.contains("RAZON_SOCIAL like 'D''AN%'  and CONTACTO like 'zz%' ORDER BY RAZON_SOCIAL"))
            << v->Sql.toStdString();

        // New search drops every LIKE condition and reloads all four rows.
        QTest::mouseClick(v->botonNuevaBusqueda(), Qt::LeftButton);
        EXPECT_EQ(textos(v).size(), 4);
        EXPECT_FALSE(v->Sql.contains("like"));
    });
}

TEST_F(ListaTest, F5TakesTheOperatorTextAsALiteral)
{
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        // Without the LIKE setting an asterisk is the operator's wildcard...
        escribir(v->cajaBusqueda(0), "*tor");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        // The asterisk becomes the wildcard, so "*tor" finds a name with "tor" after other
        // letters, while "%tor" is sought as written and finds nothing.
        EXPECT_EQ(textos(v), QStringList{"Ferretería El Tornillo"});
        // ...while a typed % or _ is only a character, and "@admin_" is no owner marker.
        escribir(v->cajaBusqueda(0), "%tor");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_TRUE(textos(v).isEmpty());
        QTest::mouseClick(v->botonNuevaBusqueda(), Qt::LeftButton);
        // New search resets the conditions first; the underscore of "@admin_" is escaped with a
        // backslash and an ESCAPE clause.
        escribir(v->cajaBusqueda(0), "@admin_");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_FALSE(v->Sql.contains("@admin_", Qt::CaseInsensitive)) << v->Sql.toStdString();
        EXPECT_TRUE(v->Sql.contains("like '@admin\\_%' ESCAPE '\\'")) << v->Sql.toStdString();
    });
}

TEST_F(ListaTest, F5WithTheLikeSettingSearchesAnywhere)
{
    escribirConfig("USACONSULTALIKE", "si");
    // The driver is dropped so the one built next sees USACONSULTALIKE; the masks settings from
    // SetUp are then given to it again.
    liberarConsulta();
    gConsulta().gUsarMascarasConsultas = true;
    gConsulta().gRutaMascaraConsultas = rutaMascaras();
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        EXPECT_TRUE(v->CfgUsaConsultaLIKE);
        escribir(v->cajaBusqueda(0), "d'angelo");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_EQ(textos(v), QStringList{"D'ANGELO"});
        QTest::mouseClick(v->botonNuevaBusqueda(), Qt::LeftButton);
        // With the setting the text is sought anywhere and each space becomes a wildcard: "ter
        // tor" turns into like '%ter%tor%'.
        escribir(v->cajaBusqueda(0), "ter tor");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_TRUE(v->Sql.contains("like '%ter%tor%'")) << v->Sql.toStdString();
        EXPECT_EQ(textos(v), QStringList{"Ferretería El Tornillo"});
    });
}

// The typed text finds names in accented capitals; an accent still counts.
TEST_F(ListaTest, F5FindsAccentedCapitalsWithoutRegardToCase)
{
    // Two names that differ in an accent and in case, the first in capitals.
    empresa.ejecutar(QStringLiteral("UPDATE MA_CLIENTES SET RAZON_SOCIAL = 'CORRALÓN DEL SUR' WHERE CODIGO = '   103';"
                                    "UPDATE MA_CLIENTES SET RAZON_SOCIAL = 'Corralon Norte' WHERE CODIGO = '   104';"));
    escribirConfig("USACONSULTALIKE", "si");
    liberarConsulta();
    gConsulta().gUsarMascarasConsultas = true;
    gConsulta().gRutaMascaraConsultas = rutaMascaras();
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        const struct
        {
            const char *tecleado;
            QStringList nombres;
        } casos[] = {{"corralón", {"CORRALÓN DEL SUR"}}, {"CORRALON", {"Corralon Norte"}}, {"RRAL", {"Corralon Norte", "CORRALÓN DEL SUR"}}};
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.tecleado);
            // Each case starts from a new search, with the box and the previous condition cleared.
            QTest::mouseClick(v->botonNuevaBusqueda(), Qt::LeftButton);
            // QTest knows the keys of ASCII characters only: any other goes as its key event's text
            for (const QChar c : QString::fromUtf8(caso.tecleado))
                QTest::sendKeyEvent(QTest::Click, v->cajaBusqueda(0), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
            QStringList vistos = textos(v);
            vistos.sort();
            QStringList esperados = caso.nombres;
            esperados.sort();
            EXPECT_EQ(vistos, esperados);
        }
    });
}

// The pre-check values match whole codes: 101 and 103 are checked, while 3, though the end of 103,
// checks nothing; Space on the row found by "mu" then checks 104.
TEST_F(ListaTest, CheckedRowsComeBackAndPreChecksMatchWholeValues)
{
    Lib_ClsCons3 &c = gConsulta();
    c.Checks = true;
    c.CampoDevuelto = "CODIGO";
    consultar(
        "VT_CLIENTES",
        [](Lib_FrmCons3 *v) {
            QStringList marcados;
            for (int i = 0; i < v->lista()->topLevelItemCount(); ++i) {
                if (v->lista()->topLevelItem(i)->checkState(0) == Qt::Checked)
                    marcados.append(v->lista()->topLevelItem(i)->text(0));
            }
            EXPECT_EQ(marcados, (QStringList{"Ferretería El Tornillo", "O'Higgins"}));
            escribir(v->cajaBusqueda(0), "mu");
            v->lista()->setFocus();
            QTest::keyClick(v->lista(), Qt::Key_Space);
            v->CmdAceptar_Click();
        },
        "101, 3,103");
    // With checks on, Valores lists the checked codes in row order, the single returned value
    // stays empty and Checks is reset after the lookup.
    EXPECT_EQ(c.Valores, (QStringList{"   103", "   104", "   101"}));
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());
    EXPECT_FALSE(c.Checks);
}

TEST_F(ListaTest, MarkInvertsAndEmptyCheckedAcceptReturnsTheFirstColumn)
{
    Lib_ClsCons3 &c = gConsulta();
    c.Checks = true;
    consultar("VT_PROVEEDORES", [](Lib_FrmCons3 *v) {
        // Marking on a list with nothing checked checks every row; with no returned column set,
        // accepting hands back each checked row's first column.
        v->CmdTodos_Click();
        v->CmdAceptar_Click();
    });
    EXPECT_EQ(c.Valores, (QStringList{"Papelera del Sur S.A.", "Transportes Rápido S.R.L."}));
}

TEST_F(ListaTest, KeysTypedInTheListGoToTheLastSearchBox)
{
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        v->lista()->setFocus();
        // Typing in the list goes to the search box focused last, here the first, and drives its
        // type-ahead; F2 adds nothing, a keypad 1 adds "1" and Backspace removes the last
        // character.
        QTest::keyClick(v->lista(), Qt::Key_F);
        EXPECT_EQ(v->cajaBusqueda(0)->currentText(), "F");
        EXPECT_EQ(seleccion(v), "Ferretería El Tornillo");
        v->lista()->setFocus();
        QTest::keyClick(v->lista(), Qt::Key_F2);
        QTest::keyClick(v->lista(), Qt::Key_1, Qt::KeypadModifier);
        EXPECT_EQ(v->cajaBusqueda(0)->currentText(), "F1");
        v->lista()->setFocus();
        QTest::keyClick(v->lista(), Qt::Key_Backspace);
        EXPECT_EQ(v->cajaBusqueda(0)->currentText(), "F");

        // The box that last had the focus takes the typing, and shows it in cyan.
        v->activateWindow();
        // Focusing the contact box paints it cyan and the name box white; keys typed in the list
        // then go to the contact box, whose "B" finds the row with that contact.
        v->cajaBusqueda(2)->setFocus();
        EXPECT_EQ(v->cajaBusqueda(2)->palette().color(QPalette::Base), QColor(0, 255, 255));
        EXPECT_EQ(v->cajaBusqueda(0)->palette().color(QPalette::Base), QColor(Qt::white));
        v->lista()->setFocus();
        QTest::keyClick(v->lista(), Qt::Key_B);
        EXPECT_EQ(v->cajaBusqueda(2)->currentText(), "B");
        EXPECT_EQ(seleccion(v), "O'Higgins");
    });
}

TEST_F(ListaTest, HeadingClickSortsDescendingFirst)
{
    consultar("VT_CLIENTES", [](Lib_FrmCons3 *v) {
        // The first click on the code heading sorts descending, the second ascending.
        v->ListView1_ColumnClick(1);
        EXPECT_EQ(textos(v, 1), (QStringList{"   104", "   103", "   102", "   101"}));
        v->ListView1_ColumnClick(1);
        EXPECT_EQ(textos(v, 1), (QStringList{"   101", "   102", "   103", "   104"}));
    });
}

// The list sorts names as the database orders them: accents do not send a name to the end
// of its letter.
TEST_F(ListaTest, HeadingSortAgreesWithTheDatabaseOrder)
{
    // Ten names mixing accents, case and the letter Ñ, each under a code starting with Z so the
    // queries below read only these rows.
    const char *nombres[] = {"Guti\u00e9rrez", "G\u00f3mez", "Suarez", "S\u00e1nchez", "Gonzalez",
                             "gomez", "Su\u00e1rez", "Sanchez", "\u00d1and\u00fa", "Nu\u00f1ez"};
    int i = 0;
    for (const char *n : nombres)
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('Z%1', '%2')")
                             .arg(i++)
                             .arg(QString::fromUtf8(n)));
    const QString sql = "select DESCRIPCION, CODIGO from TA_UNIDADNEGOCIO where CODIGO like 'Z%'";
    // The database's own order is the reference: accented letters sort beside their plain ones,
    // lower case before upper, and Ñ after N.
    const QStringList ordenBase = columna(sql + " order by DESCRIPCION");
    EXPECT_EQ(ordenBase, (QStringList{"gomez", "G\u00f3mez", "Gonzalez", "Guti\u00e9rrez", "Nu\u00f1ez",
                                      "\u00d1and\u00fa", "Sanchez", "S\u00e1nchez", "Suarez", "Su\u00e1rez"}));
    // The first heading click must give exactly the reverse of that order and the second the order
    // itself.
    consultar(sql, [&](Lib_FrmCons3 *v) {
        v->ListView1_ColumnClick(0);
        QStringList inverso = ordenBase;
        std::reverse(inverso.begin(), inverso.end());
        EXPECT_EQ(textos(v), inverso);
        v->ListView1_ColumnClick(0);
        EXPECT_EQ(textos(v), ordenBase);
    });
}

// The operator's heading sort is the list's own setting: a re-query loads its rows into it.
TEST_F(ListaTest, HeadingSortSurvivesF5AndNewSearch)
{
    const QStringList descendente{"   104", "   103", "   102", "   101"};
    const auto f5 = [](Lib_FrmCons3 *v) {
        v->cajaBusqueda(0)->setFocus();
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
    };
    // A statement with no ORDER BY, sorted descending by code after one click.
    consultar("SELECT RAZON_SOCIAL, CODIGO FROM VT_CLIENTES WHERE Dada_De_Baja = 0", [&](Lib_FrmCons3 *v) {
        v->ListView1_ColumnClick(1);
        EXPECT_EQ(textos(v, 1), descendente);
        // F5 with an empty box still adds "like '%'", and the reload keeps the descending order,
        // as does a new search; a further click turns it ascending and F5 keeps that too.
        f5(v);
        EXPECT_TRUE(v->Sql.contains("like '%'")) << v->Sql.toStdString();
        EXPECT_EQ(textos(v, 1), descendente);
        QTest::mouseClick(v->botonNuevaBusqueda(), Qt::LeftButton);
        EXPECT_EQ(textos(v, 1), descendente);
        v->ListView1_ColumnClick(1);
        f5(v);
        EXPECT_EQ(textos(v, 1), (QStringList{"   101", "   102", "   103", "   104"}));
    });
    // A statement with its own order reloads in that order.
    consultar("VT_CLIENTES", [&](Lib_FrmCons3 *v) {
        // The customers mask sorts by name, giving codes 102, 103, 104 and 101; after a heading
        // click, F5 brings back that statement order rather than the descending one.
        const QStringList ordenSentencia{"   102", "   103", "   104", "   101"};
        EXPECT_EQ(textos(v, 1), ordenSentencia);
        v->ListView1_ColumnClick(1);
        EXPECT_EQ(textos(v, 1), descendente);
        f5(v);
        EXPECT_EQ(textos(v, 1), ordenSentencia);
    });
}

// A query that does not open is reported by the database object, then as an error of the
// load: retry opens it again, abort leaves the window as far as it was filled.
TEST_F(ListaTest, AQueryThatDoesNotOpenIsALoadError)
{
    // The answers are used in turn: ignore the first database notice, retry the load, ignore the
    // second database notice, then abort the load.
    operador.responder(ui::vbIgnore);
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbIgnore);
    operador.responder(ui::vbAbort);
    // The window still opens, with no rows.
    consultar("SELECT NOMBRE FROM T_NO_EXISTE", [](Lib_FrmCons3 *v) {
        EXPECT_EQ(v->lista()->topLevelItemCount(), 0);
    });
    const auto &avisos = operador.avisos();
    ASSERT_EQ(avisos.size(), 4);
    EXPECT_EQ(avisos.at(0).titulo, "AbrirRecordset");
    EXPECT_EQ(avisos.at(2).titulo, "AbrirRecordset");
    for (int i : {1, 3}) {
        // Both load-error notices carry this title and name the missing table.
        EXPECT_EQ(avisos.at(i).titulo, "Lib_FrmCons3 - FORM_LOAD Aviso al operador!!! - 2 ");
        EXPECT_TRUE(avisos.at(i).texto.contains("T_NO_EXISTE")) << avisos.at(i).texto.toStdString();
    }
}

// The database object hands the statement back as it ran it: the window keeps that text,
// while a new search starts again from the statement it was given.
TEST_F(ListaTest, SqlKeepsTheStatementAsTheDatabaseRanIt)
{
    // A user who is not admin gets MA_CUENTAS read from SS_MA_CUENTAS, and Sql shows that text
    // after the load, after F5 and after a new search, the last reloading the same number of rows.
    gDll.gEsAdmin = false;
    consultar("SELECT DESCRIPCION, CODIGO FROM MA_CUENTAS", [](Lib_FrmCons3 *v) {
        EXPECT_TRUE(v->Sql.contains("FROM SS_MA_CUENTAS")) << v->Sql.toStdString();
        const int filas = v->lista()->topLevelItemCount();
        EXPECT_GT(filas, 0);
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_TRUE(v->Sql.contains("FROM SS_MA_CUENTAS")) << v->Sql.toStdString();
        QTest::mouseClick(v->botonNuevaBusqueda(), Qt::LeftButton);
        EXPECT_TRUE(v->Sql.contains("FROM SS_MA_CUENTAS")) << v->Sql.toStdString();
        EXPECT_EQ(v->lista()->topLevelItemCount(), filas);
    });
}

TEST_F(ListaTest, QuantitiesKeepTheRegionalDecimalMark)
{
    Lib_ClsCons3 &c = gConsulta();
    c.Checks = true;
    c.UsaCantidades = true;
    // The first queued text answers the first Shift+Insert prompt with "2,5"; the second answers
    // the next prompt with an empty text.
    operador.responderTexto("2,5");
    operador.responderTexto("");
    consultar("SELECT IDARTICULO, DESCRIPCION, '1' AS [**Cantidad**] FROM V_MA_ARTICULOS ORDER BY IDARTICULO",
              [](Lib_FrmCons3 *v) {
                  QTreeWidgetItem *fila = v->lista()->topLevelItem(0);
                  v->lista()->setCurrentItem(fila);
                  v->lista()->setFocus();
                  // Insert adds one to the quantity column and checks the row: 1 becomes "2,0",
                  // then "3,0".
                  QTest::keyClick(v->lista(), Qt::Key_Insert);
                  EXPECT_EQ(fila->text(2), "2,0");
                  EXPECT_EQ(fila->checkState(0), Qt::Checked);
                  QTest::keyClick(v->lista(), Qt::Key_Insert);
                  EXPECT_EQ(fila->text(2), "3,0");
                  // Delete takes one away: two presses bring 3 to "1,0", a third reaches zero,
                  // shown "0.00", and unchecks the row, and a fourth leaves it at "0.00".
                  QTest::keyClick(v->lista(), Qt::Key_Delete);
                  QTest::keyClick(v->lista(), Qt::Key_Delete);
                  EXPECT_EQ(fila->text(2), "1,0");
                  QTest::keyClick(v->lista(), Qt::Key_Delete);
                  EXPECT_EQ(fila->text(2), "0.00");
                  EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
                  QTest::keyClick(v->lista(), Qt::Key_Delete);
                  EXPECT_EQ(fila->text(2), "0.00");
                  // Shift+Insert asks for the quantity: "2,5" shows as "2,50", and the empty
                  // answer as "0,00" with the row checked.
                  QTest::keyClick(v->lista(), Qt::Key_Insert, Qt::ShiftModifier);
                  EXPECT_EQ(fila->text(2), "2,50");
                  QTest::keyClick(v->lista(), Qt::Key_Insert, Qt::ShiftModifier);
                  EXPECT_EQ(fila->text(2), "0,00");
                  EXPECT_EQ(fila->checkState(0), Qt::Checked);
              });
    const auto &avisos = operador.avisos();
    // Two prompts were shown; the first one's text, title and reply are checked.
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.first().texto, "Ingrese la Cantidad del Articulo...");
    EXPECT_EQ(avisos.first().titulo, "Carga de Datos");
    EXPECT_EQ(avisos.first().respuestaTexto, "2,5");
}

// Only Insert and Delete alone and Shift+Insert change a quantity.
TEST_F(ListaTest, QuantityKeysWithOtherShiftStatesDoNothing)
{
    Lib_ClsCons3 &c = gConsulta();
    c.Checks = true;
    c.UsaCantidades = true;
    consultar("SELECT IDARTICULO, DESCRIPCION, '1' AS [**Cantidad**] FROM V_MA_ARTICULOS ORDER BY IDARTICULO",
              [](Lib_FrmCons3 *v) {
                  QTreeWidgetItem *fila = v->lista()->topLevelItem(0);
                  v->lista()->setCurrentItem(fila);
                  v->lista()->setFocus();
                  // Ctrl, Ctrl+Shift or Alt with Insert, and Ctrl or Shift with Delete, must each
                  // leave the quantity at "1" and the row unchecked.
                  const std::pair<Qt::Key, Qt::KeyboardModifiers> teclas[] = {
                      {Qt::Key_Insert, Qt::ControlModifier},
                      {Qt::Key_Insert, Qt::ShiftModifier | Qt::ControlModifier},
                      {Qt::Key_Insert, Qt::AltModifier},
                      {Qt::Key_Delete, Qt::ControlModifier},
                      {Qt::Key_Delete, Qt::ShiftModifier},
                  };
                  for (const auto &[tecla, estado] : teclas) {
                      QTest::keyClick(v->lista(), tecla, estado);
                      EXPECT_EQ(fila->text(2), "1") << tecla << ' ' << estado.toInt();
                      EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
                  }
              });
}

TEST_F(ListaTest, F12ReportsAShortageOnArticleLists)
{
    // The description holds a quote, doubled in the insert, so the notice and the shortage record
    // must show it single.
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES ('CLA-9', 'Clavo 2'' pulgadas', 1)");
    // The shortage record keeps the current user's name.
    UsuarioActual = "OPERADOR";
    operador.responder(ui::vbYes);
    consultar("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS ORDER BY IDARTICULO", [](Lib_FrmCons3 *v) {
        EXPECT_TRUE(v->esConsultaArticulos());
        v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
        v->lista()->setFocus();
        // F12 on the first row, CLA-9 in code order, asks through the vbYes-answered notice,
        // writes the record and empties the first search box.
        QTest::keyClick(v->lista(), Qt::Key_F12);
        EXPECT_TRUE(v->cajaBusqueda(0)->currentText().isEmpty());
    });
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().titulo, "Atención!");
    EXPECT_EQ(operador.avisos().first().texto,
              "Desea informar el articulo CLA-9 Clavo 2' pulgadas\r\ncomo un faltante de stock?");
    // The stored article code carries 20 leading spaces, and the record also gets a date and time.
    EXPECT_EQ(columna("SELECT IdArticulo || '|' || Descripcion || '|' || Usuario FROM V_MV_FALTANTES"),
              QStringList{QString(20, ' ') + "CLA-9|Clavo 2' pulgadas|OPERADOR"});
    EXPECT_FALSE(columna("SELECT FechaHora FROM V_MV_FALTANTES").value(0).isEmpty());

    // Not an article list: F12 does nothing.
    consultar("VT_PROVEEDORES", [](Lib_FrmCons3 *v) {
        v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
        QTest::keyClick(v->lista(), Qt::Key_F12);
    });
    EXPECT_EQ(operador.avisos().size(), 1);
}

TEST_F(ListaTest, ANewColumnWidthIsStoredAndReadBack)
{
    {
        // The first window lives in its own block, so it is destroyed before the widths file is
        // read.
        Lib_FrmCons3 v;
        v.Sql = "SELECT RAZON_SOCIAL, CODIGO FROM VT_CLIENTES ORDER BY RAZON_SOCIAL";
        // GrabarCfg makes this window write its widths under the statement's table, VT_CLIENTES.
        v.GrabarCfg = true;
        operador.siguienteVentana([](QWidget *w) {
            auto *ventana = static_cast<Lib_FrmCons3 *>(w);
            ventana->lista()->setColumnWidth(0, 300);
            ventana->lista()->setColumnWidth(1, 77);
        });
        ui::mostrarModal(&v);
    }
    // Widths are stored at 15 units per pixel: 300 becomes 4500 and 77 becomes 1155.
    EXPECT_EQ(LeerAnchosConsulta("VT_CLIENTES"), QStringList{"4500|1155|"});
    Lib_FrmCons3 v;
    // A second window on the same table, without GrabarCfg, takes the stored widths back and lines
    // each search box up with its column's heading section.
    v.Sql = "SELECT RAZON_SOCIAL, CODIGO, CONTACTO FROM VT_CLIENTES";
    operador.siguienteVentana([](QWidget *w) {
        auto *ventana = static_cast<Lib_FrmCons3 *>(w);
        EXPECT_EQ(ventana->lista()->columnWidth(0), 300);
        EXPECT_EQ(ventana->lista()->columnWidth(1), 77);
        EXPECT_EQ(ventana->cajaBusqueda(1)->x(),
                  ventana->lista()->x() + ventana->lista()->header()->sectionPosition(1));
    });
    ui::mostrarModal(&v);
    EXPECT_EQ(LeerAnchosConsulta("VT_CLIENTES"), QStringList{"4500|1155|"}); // reading writes nothing
}


// The stock article lookup takes the widths of "VT_MA_ARTICULOS", and that name, only when
// there is a widths file to read.
TEST_F(ListaTest, StockArticlesTakeTheArticleWidthsLineOnlyWhenTheFileExists)
{
    // A view with a stock name whose columns match the articles view.
    empresa.ejecutar("CREATE VIEW STK_MA_ARTICULOS AS SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS");
    const QString sql = "SELECT IDARTICULO, DESCRIPCION FROM Stk_ma_articulos";
    // With no widths file the window keeps the table name as the statement writes it.
    ASSERT_FALSE(QFileInfo::exists(rutaAnchosConsulta()));
    consultar(sql, [](Lib_FrmCons3 *v) { EXPECT_EQ(v->tablaConsulta(), "Stk_ma_articulos"); });

    // Once the file holds an articles line, the stock list takes that name and its widths: 1500
    // and 900 units give 100 and 60 pixels.
    ASSERT_TRUE(GrabaAnchosConsulta("VT_MA_ARTICULOS", "1500|900|"));
    consultar(sql, [](Lib_FrmCons3 *v) {
        EXPECT_EQ(v->tablaConsulta(), "VT_MA_ARTICULOS");
        EXPECT_EQ(v->lista()->columnWidth(0), 100);
        EXPECT_EQ(v->lista()->columnWidth(1), 60);
    });
}

TEST_F(ListaTest, DateHeadingReloadsInTheDatabaseOrderForThisLoadOnly)
{
    empresa.ejecutar("CREATE TABLE T_VENCE (NOMBRE VARCHAR(20), FECHA DATETIME)");
    empresa.ejecutar("INSERT INTO T_VENCE VALUES ('nuevo', '2025-06-10'), ('viejo', '2024-01-20')");
    consultar("SELECT NOMBRE, FECHA FROM T_VENCE", [](Lib_FrmCons3 *v) {
        // Dates show as day/month/year, in the order the rows were inserted.
        EXPECT_EQ(textos(v, 1), (QStringList{"10/06/2025", "20/01/2024"}));
        // A click on the date heading reloads the rows in the database's date order, oldest first,
        // without putting an ORDER BY into Sql; the F5 after it finds the one name beginning with
        // "n".
        v->ListView1_ColumnClick(1);
        EXPECT_EQ(textos(v), (QStringList{"viejo", "nuevo"}));
        EXPECT_FALSE(v->Sql.contains("order by", Qt::CaseInsensitive));
        escribir(v->cajaBusqueda(0), "n");
        QTest::keyClick(v->cajaBusqueda(0), Qt::Key_F5);
        EXPECT_EQ(textos(v), QStringList{"nuevo"});
    });
}

TEST_F(ListaTest, DateHeadingOnAStatementWithItsOwnOrderReloadsInThatOrder)
{
    empresa.ejecutar("CREATE TABLE T_VENCE (NOMBRE VARCHAR(20), FECHA DATETIME)");
    empresa.ejecutar("INSERT INTO T_VENCE VALUES ('nuevo', '2025-06-10'), ('viejo', '2024-01-20')");
    consultar("SELECT NOMBRE, FECHA FROM T_VENCE ORDER BY NOMBRE", [](Lib_FrmCons3 *v) {
        // The statement sorts by name, so a click on the date heading reloads in that order, and
        // so does the later click on the name heading.
        v->ListView1_ColumnClick(1);
        EXPECT_EQ(textos(v), (QStringList{"nuevo", "viejo"}));
        v->ListView1_ColumnClick(0); // the order flips back to ascending
        EXPECT_EQ(textos(v), (QStringList{"nuevo", "viejo"}));
    });
}

TEST_F(ListaTest, SecondConnectionOpensOnFirstUse)
{
    Lib_FrmCons3 v;
    v.Sql = "SELECT RAZON_SOCIAL FROM VT_PROVEEDORES";
    // UsarUDBC makes the window read through the second connection, which Form_Load opens when it
    // is not yet open; both supplier rows are listed.
    v.UsarUDBC = true;
    v.Form_Load();
    EXPECT_TRUE(gDllConsultas.gOpenFlag);
    EXPECT_EQ(textos(&v).size(), 2);
}

TEST_F(ListaTest, NewStartsTheRegisterModuleOfTheTable)
{
    // A stand-in module that writes down its command line.
    const QString modulo = empresa.folder() + "/KQCLIPRO";
    QFile script(modulo);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments to a temporary file and then renames it, so the file the
    // test waits for appears only once complete.
    script.write("#!/bin/sh\necho \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$(dirname \"$0\")/llamada.txt\"\n");
    script.close();
    // Owner execute permission lets the window start the file as the register module.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    consultar("VT_PROVEEDORES", [](Lib_FrmCons3 *v) {
        EXPECT_EQ(v->tablaConsulta(), "VT_PROVEEDORES");
        // Starting the module leaves the lookup window open.
        v->CmdNuevo_Click();
        EXPECT_TRUE(v->isVisible());
    });
    QFile llamada(empresa.folder() + "/llamada.txt");
    // The module runs on its own, so the test waits up to the program time limit for the file
    // before reading the arguments it was given.
    QTest::qWaitFor([&] { return llamada.exists(); }, plazo::kProgramaMs);
    ASSERT_TRUE(llamada.open(QIODevice::ReadOnly));
    EXPECT_TRUE(llamada.readAll().contains("@ParametroAdicional=0;"));
}

} // namespace

namespace {

// Columns wider than the screen widen the window after it was placed at its design size: it
// must still lie wholly on the screen, its buttons and last column within reach.
TEST_F(ListaTest, AWindowWidenedToItsColumnsStaysWhollyOnTheScreen)
{
    // 9000, 6000 and 9000 units are 600, 400 and 600 pixels, 1600 in all, so the window must widen
    // past 640.
    ASSERT_TRUE(GrabaAnchosConsulta("VT_CLIENTES", "9000|6000|9000|"));
    consultar("SELECT RAZON_SOCIAL, CODIGO, CONTACTO FROM VT_CLIENTES", [](Lib_FrmCons3 *v) {
        const QRect libre = v->screen()->availableGeometry();
        EXPECT_GT(v->width(), 640) << "the columns widened the window";
        // The whole frame and each of the four buttons must lie within the screen's available
        // area.
        EXPECT_TRUE(libre.contains(v->frameGeometry())) << v->frameGeometry().x() << "+" << v->frameGeometry().width()
                                                        << " on " << libre.width();
        for (const char *boton : {"CmdNuevo", "CmdNueva", "cmdCancelar", "CmdAceptar"}) {
            auto *b = v->findChild<QPushButton *>(QString::fromLatin1(boton));
            ASSERT_NE(b, nullptr) << boton;
            EXPECT_TRUE(libre.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << boton;
        }
        QCoreApplication::processEvents();
        // A grab of the whole screen is saved in the working folder for inspection.
        v->screen()->grabWindow(0).save(QDir::current().filePath(QStringLiteral("lista_en_pantalla.png")));
    });
}

} // namespace
