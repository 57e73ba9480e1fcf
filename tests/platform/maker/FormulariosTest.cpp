/*
 * Tests Formularios helpers for control arrays and key handling. The window holds three line edits
 * named TxtFields_<n>, each bound to a column with setDataField. ArregloDeControles gathers the
 * array by name without regard to case and orders it by the number suffix. IndicePorDataField and
 * ControlPorDataField look entries up by column name, and PrepararControles stores each position
 * in an "Index" property. The key methods turn Enter into a field end, move focus past disabled
 * boxes, and cancel characters the box's validator would refuse.
 */
#include "platform/maker/Formularios.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with an array of three entry boxes (the middle one disabled), a stray label named
// like the array and a button, in that tab order.
class FormulariosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *capa = new QVBoxLayout(&ventana);
        const QStringList campos{QStringLiteral("FechaDesde"), QStringLiteral("Cliente"), QStringLiteral("Banco")};
        // Created out of order: the array is ordered by index, not by creation.
        for (int i : {2, 0, 1}) {
            auto *caja = new QLineEdit(&ventana);
            caja->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
            // setDataField attaches the column name that IndicePorDataField and
            // ControlPorDataField later search for.
            maker::setDataField(caja, campos.at(i));
            cajas[i] = caja;
        }
        // The boxes are laid out by index, so layout order differs from creation order.
        for (QLineEdit *caja : cajas)
            capa->addWidget(caja);
        auto *etiqueta = new QLabel(QStringLiteral("x"), &ventana);
        // The label shares the array's prefix but has no "_<n>" suffix, and it must stay out of
        // the array (size 3 below).
        etiqueta->setObjectName(QStringLiteral("TxtFieldsTitulo"));
        boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
        capa->addWidget(etiqueta);
        capa->addWidget(boton);
        QWidget::setTabOrder(cajas[0], cajas[1]);
        QWidget::setTabOrder(cajas[1], cajas[2]);
        QWidget::setTabOrder(cajas[2], boton);
        // The middle box is disabled so that the focus moves have something to skip.
        cajas[1]->setEnabled(false);
        ventana.show();
    }

    QWidget ventana;
    QLineEdit *cajas[3] = {};
    QPushButton *boton = nullptr;
    maker::Formularios formularios;
};

TEST_F(FormulariosTest, ControlArrayIsOrderedByIndexAndFoundByDataFieldWithoutRegardToCase)
{
    // Lower-case "txtfields" still finds TxtFields_0..2.
    const QList<QWidget *> arreglo = maker::ArregloDeControles(&ventana, QStringLiteral("txtfields"));
    ASSERT_EQ(arreglo.size(), 3);
    EXPECT_EQ(arreglo.at(0), cajas[0]);
    EXPECT_EQ(arreglo.at(2), cajas[2]);

    EXPECT_EQ(formularios.IndicePorDataField(QStringLiteral("BANCO"), arreglo), 2);
    EXPECT_EQ(formularios.IndicePorDataField(QStringLiteral("fechadesde"), arreglo), 0);
    // Only whole column names match, so the prefix "Fecha" gives -1.
    EXPECT_EQ(formularios.IndicePorDataField(QStringLiteral("Fecha"), arreglo), -1);
    EXPECT_EQ(formularios.ControlPorDataField(QStringLiteral("cliente"), arreglo), cajas[1]);
    EXPECT_EQ(formularios.ControlPorDataField(QStringLiteral("nada"), arreglo), nullptr);
}

TEST_F(FormulariosTest, PreparingTheControlsGivesEveryArrayElementItsIndex)
{
    formularios.PrepararControles(&ventana);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cajas[i]->property("Index").toInt(), i);
    // A control outside any array gets no Index property at all.
    EXPECT_FALSE(boton->property("Index").isValid());
}

TEST_F(FormulariosTest, EnterCompletesTheFieldAndMovesTheFocusPastDisabledControls)
{
    // EsTeclaFinDeCampo overwrites the flag whatever it held (7 here): key 13 (Enter) sets -1 and
    // key 9 (Tab) sets 0.
    qint16 bandera = 7;
    formularios.EsTeclaFinDeCampo(13, bandera);
    EXPECT_EQ(bandera, -1);
    formularios.EsTeclaFinDeCampo(9, bandera);
    EXPECT_EQ(bandera, 0);

    cajas[0]->setFocus();
    // Tab leaves focus in place. Enter moves to the next enabled control in tab order: from box 0
    // it skips disabled box 1 to box 2, then goes on to the button.
    formularios.TeclaAbajo(9, cajas[0]);
    EXPECT_EQ(ventana.focusWidget(), cajas[0]);
    formularios.TeclaAbajo(13, cajas[0]);
    EXPECT_EQ(ventana.focusWidget(), cajas[2]);
    formularios.TeclaAbajo(13, cajas[2]);
    EXPECT_EQ(ventana.focusWidget(), boton);
}

TEST_F(FormulariosTest, KeyFilterCancelsWhatTheBoxValidatorRefuses)
{
    cajas[0]->setValidator(new QIntValidator(0, 999, cajas[0]));
    cajas[0]->setText(QStringLiteral("12"));
    struct Caso {
        char16_t caracter;
        qint16 esperado;
    };
    // The key is judged by the text it would produce. '5' after "12" makes "125" and passes, 'a'
    // is cancelled to 0, and backspace (8) passes through.
    for (const Caso &c : {Caso{u'5', u'5'}, Caso{u'a', 0}, Caso{u'\b', 8}}) {
        qint16 codigo = qint16(c.caracter);
        formularios.FiltroTeclas(cajas[0], codigo);
        EXPECT_EQ(codigo, c.esperado) << int(c.caracter);
    }
    cajas[0]->setText(QStringLiteral("123"));
    qint16 cuarto = u'4';
    formularios.FiltroTeclas(cajas[0], cuarto);
    // "1234" is above the validator's top of 999, so '4' is cancelled.
    EXPECT_EQ(cuarto, 0); // above the validator's top
    cajas[0]->selectAll();
    qint16 reemplazo = u'4';
    formularios.FiltroTeclas(cajas[0], reemplazo);
    // With the whole text selected, '4' would replace it with "4", which is valid.
    EXPECT_EQ(reemplazo, u'4'); // typing over the selection

    qint16 libre = u'z';
    // Box 2 has no validator, so any character passes.
    formularios.FiltroTeclas(cajas[2], libre);
    EXPECT_EQ(libre, u'z');
}

} // namespace
