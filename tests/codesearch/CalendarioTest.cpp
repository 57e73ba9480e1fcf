// The date-picker mode: the month sheet, the lists, the typing mask and the hand-over of a day.
#include "CajaBusqueda.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QToolButton>

namespace {

// Every calendar test starts connected.
class Calendario : public CajaBusqueda {
protected:
    void SetUp() override
    {
        CajaBusqueda::SetUp();
        abrir();
    }

    void fecha(const QString &buscar = QString())
    {
        // Buscar is set before preparar, because the date to show is read while the box is being
        // prepared.
        caja.Buscar = buscar;
        ASSERT_TRUE(preparar(QStringLiteral("FECHA")));
        ASSERT_FALSE(caja.Calendar()->isHidden());
    }

    void mes(const QString &nombre, const QString &año)
    {
        caja.CmbMes()->setCurrentText(nombre);
        caja.CmbAnio()->setCurrentText(año);
        // setCurrentText does not emit activated, so the signal is emitted by hand, once, after
        // both combos hold the new month and year.
        emit caja.CmbMes()->activated(caja.CmbMes()->currentIndex());
    }

    // IndCaption turns the day's caption into the index of its OptDia button.
    QToolButton *dia(int d) { return caja.OptDia(caja.IndCaption(QString::number(d))); }
};

TEST_F(Calendario, LaPrimeraCargaMuestraHoy)
{
    fecha();
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(caja.CmbMes()->currentText(), BusquedaCodigo::NombreMes(hoy.month()));
    EXPECT_EQ(caja.CmbAnio()->currentText(), QString::number(hoy.year()));
    EXPECT_TRUE(dia(hoy.day())->isChecked());
    // The years run from 1930 to 2049, which is 120 entries.
    EXPECT_EQ(caja.CmbAnio()->count(), 120);
    EXPECT_EQ(caja.CmbAnio()->itemText(0), QStringLiteral("1930"));
    EXPECT_EQ(caja.CmbAnio()->itemText(119), QStringLiteral("2049"));
    EXPECT_TRUE(caja.LstBusqueda()->isHidden());
    // whatever size the host asks, date mode takes the sheet's size
    caja.resize(5000 / 15, 900 / 15);
    EXPECT_EQ(caja.width(), 2775 / 15);
    EXPECT_EQ(caja.height(), 3540 / 15);
}

TEST_F(Calendario, UnaFechaDeDiezCaracteresMuestraSuMes)
{
    fecha(QStringLiteral("15/08/2026"));
    EXPECT_EQ(caja.CmbMes()->currentText(), QStringLiteral("Agosto"));
    EXPECT_EQ(caja.CmbAnio()->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("15/08/2026"));
    EXPECT_TRUE(dia(15)->isChecked());
}

TEST_F(Calendario, LaHojaDelMesPoneCadaDiaEnSuColumna)
{
    fecha();
    // With day 1 in column 0, its 28 days fill indexes 0 to 27; index 28 shows "." and is
    // disabled.
    caja.ArmarAlmanaque(2, 2026); // begins on a Sunday
    EXPECT_EQ(caja.OptDia(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(caja.OptDia(27)->text(), QStringLiteral("28"));
    EXPECT_EQ(caja.OptDia(28)->text(), QStringLiteral("."));
    EXPECT_FALSE(caja.OptDia(28)->isEnabled());
    // Day 1 is at index 6, so day 31 is at 6 + 30 = 36. Index 6 (day 1) is expected red, index 8
    // (day 3) blue, and index 0, before the first day, black.
    caja.ArmarAlmanaque(8, 2026); // begins on a Saturday, 31 days
    EXPECT_EQ(caja.OptDia(6)->text(), QStringLiteral("1"));
    EXPECT_EQ(caja.OptDia(36)->text(), QStringLiteral("31"));
    EXPECT_EQ(caja.OptDia(6)->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(caja.OptDia(8)->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(caja.OptDia(0)->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(2, 2024), 29);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(2, 2026), 28);
    EXPECT_EQ(BusquedaCodigo::CantidadDeDiasDelmes(12, 2026), 31);
    // Month names match regardless of case, an unknown name gives 0, and month 13 has no name.
    EXPECT_EQ(BusquedaCodigo::Nromes(QStringLiteral("agosto")), 8);
    EXPECT_EQ(BusquedaCodigo::Nromes(QStringLiteral("Agostito")), 0);
    EXPECT_TRUE(BusquedaCodigo::NombreMes(13).isEmpty());
}

TEST_F(Calendario, LosDigitosLlenanDiaMesYAnio)
{
    fecha();
    caja.TxtBusqueda()->clear();
    caja.TxtBusqueda()->setCursorPosition(0);
    // The slashes are put in by the mask, so eight digits give "25/12/2026"; the letter that
    // follows is refused.
    teclear(QStringLiteral("25122026"));
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("25/12/2026"));
    teclear(QStringLiteral("x"));
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("25/12/2026"));
    caja.TxtBusqueda()->setCursorPosition(3);
    // Cursor 3 sits just after "25/". Backspace skips the slash, blanks the '5' and leaves the
    // cursor at 1.
    tecla(caja.TxtBusqueda(), Qt::Key_Backspace);
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("2 /12/2026"));
    EXPECT_EQ(caja.TxtBusqueda()->cursorPosition(), 1);
}

TEST_F(Calendario, UnClicEscribeElDiaYElDobleClicLoEntrega)
{
    fecha();
    mes(QStringLiteral("Mayo"), QStringLiteral("2026"));
    // The day is written zero-padded, as dd/mm/yyyy. A single click only writes it; the double
    // click hands it over and hides the sheet.
    QTest::mouseClick(dia(7), Qt::LeftButton);
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("07/05/2026"));
    EXPECT_TRUE(codigos.isEmpty());
    QTest::mouseDClick(dia(7), Qt::LeftButton);
    EXPECT_EQ(codigos, QStringList{QStringLiteral("07/05/2026")});
    EXPECT_TRUE(caja.Calendar()->isHidden());
}

TEST_F(Calendario, ElegirOtroMesRedibujaSinTocarElTexto)
{
    fecha(QStringLiteral("15/08/2026"));
    // The text still holds August, so no February day is checked.
    mes(QStringLiteral("Febrero"), QStringLiteral("2026"));
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("15/08/2026"));
    EXPECT_EQ(caja.OptDia(0)->text(), QStringLiteral("1"));
    // The sheet has 42 buttons, six rows of seven.
    for (int i = 0; i < 42; ++i)
        EXPECT_FALSE(caja.OptDia(i)->isChecked()) << i;
}

TEST_F(Calendario, EnterEnUnDiaEntregaElTexto)
{
    fecha(QStringLiteral("15/08/2026"));
    tecla(dia(15), Qt::Key_Return);
    EXPECT_EQ(codigos, QStringList{QStringLiteral("15/08/2026")});
}

// Screenshots of both modes, for a person to look at, in the build folder.
TEST_F(Calendario, CapturasDeAmbosModos)
{
    // With these two extra rows, "pend" matches three rows for the list screenshot.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS VALUES ('   2', 'Pendiente de entrega'),"
                                    " ('   3', 'Pendiente de pago');"));
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    teclear(QStringLiteral("pend"));
    ASSERT_EQ(lineas().size(), 3);
    EXPECT_TRUE(caja.grab().save(QDir::current().filePath(QStringLiteral("busqueda_codigo_lista.png"))));
    // The same box switches from list mode to date mode. Its size becomes 185 by 236, and the text
    // box is 2085 / 15 = 139 pixels wide.
    fecha(QStringLiteral("25/12/2026"));
    EXPECT_EQ(caja.size(), QSize(2775 / 15, 3540 / 15));
    EXPECT_EQ(caja.TxtBusqueda()->width(), 2085 / 15);
    EXPECT_TRUE(caja.grab().save(QDir::current().filePath(QStringLiteral("busqueda_codigo_fecha.png"))));
}

} // namespace
