// Saved form states on an offscreen demonstration window with one control of each kind.
#include "dataservices/ConfigForm.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/KQDBGrid.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/support/OtroPuesto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// The demonstration window: a control of every kind the saved states know.
struct Ventana {
    // The fixed geometry 100, 80, 600, 400 is what the restore tests expect back.
    Ventana()
    {
        w->setObjectName("FrmDemostracion");
        w->setGeometry(100, 80, 600, 400);
        const auto texto = [this](const char *nombre, const char *campo) {
            auto *t = new QLineEdit(w.get());
            t->setObjectName(nombre);
            maker::setDataField(t, campo);
            return t;
        };
        // Both boxes are bound to the same field, Codigo.
        clave = texto("Txtfields_0", "Codigo");
        clave1 = texto("Txtfields_1", "Codigo");
        descripcion = texto("Txtfields_2", "Descripcion");
        nota = texto("TxtNota", "Nota");
        orden = new QCheckBox(w.get());
        orden->setObjectName("ChkOrdenDP");
        maker::setDataField(orden, "OrdenDP");
        opcion1 = new QCheckBox(w.get());
        opcion1->setObjectName("ChkOpcion_1");
        optA = new QRadioButton(w.get());
        optA->setObjectName("OptA");
        optB = new QRadioButton(w.get());
        optB->setObjectName("OptB");
        lista = new QComboBox(w.get());
        lista->setObjectName("CboLista");
        lista->addItems({"uno", "dos", "tres"});
        plantilla = new QComboBox(w.get());
        plantilla->setObjectName("CboPlantilla");
        plantilla->addItems({"A", "B"});
        items = new QListWidget(w.get());
        items->setObjectName("LstItems");
        items->addItems({"rojo", "verde"});
        vista = new QTreeWidget(w.get());
        vista->setObjectName("LvwColumnas");
        // The headers serve as the DataField of the saved column widths and positions.
        vista->setHeaderLabels({"Código", "Nombre", "Saldo"});
        grilla = new maker::KQDBGrid(w.get());
        grilla->setObjectName("GrdDatos");
        grilla->setCols(5);
        // Called once every control exists.
        maker::Formularios().PrepararControles(w.get());
    }
    // Owns the window. The child controls go with it, so the raw pointers below are valid only as
    // long as the Ventana.
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QLineEdit *clave, *clave1, *descripcion, *nota;
    QCheckBox *orden, *opcion1;
    QRadioButton *optA, *optB;
    QComboBox *lista, *plantilla;
    QListWidget *items;
    QTreeWidget *vista;
    maker::KQDBGrid *grilla;
};

class EstadosGuardados : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        // Ties the saved rows to a known user.
        UsuarioActual = "OPERADOR";
    }
    // One line of NOMBRE.PROPIEDAD[DATAFIELD]=VALOR entries in the order they were inserted, for
    // the given condition.
    QString filas(const QString &condicion = "1 = 1")
    {
        return valor("SELECT group_concat(NOMBRE || '.' || PROPIEDAD || '[' || DATAFIELD || ']=' || VALOR, ' ') FROM "
                     "(SELECT * FROM TA_CONFIG_FORM WHERE " + condicion + " ORDER BY id)");
    }
};

TEST_F(EstadosGuardados, IdaYVueltaDeCadaClaseDeControl)
{
    Ventana v;
    v.clave->setText("0001");
    v.clave1->setText("0002");
    // The spaces are kept when saving and trimmed on restore, as the descripcion check shows.
    v.descripcion->setText("  O'Higgins  ");
    v.orden->setChecked(true);
    // A partial check is saved as 2.
    v.opcion1->setCheckState(Qt::PartiallyChecked);
    v.optB->setChecked(true);
    v.lista->setCurrentIndex(2);
    v.plantilla->setCurrentIndex(1);
    // Widths are stored in twips at 15 per pixel: 90 px is saved as 1350, and the untouched
    // columns at 100 px as 1500.
    v.vista->setColumnWidth(0, 90);
    // Moving section 2 to the front stores 1-based positions: Saldo 1, Código 2, Nombre 3.
    v.vista->header()->moveSection(2, 0);
    v.grilla->setPageSize(25);
    v.grilla->setCamposSel("CODIGO,NOMBRE");
    // The grid's unset columns 1 and 2 are saved as 1500, and column 4 as 0.
    v.grilla->setColWidth(0, 1500);
    v.grilla->setColWidth(3, 3000);
    GuardaConfigForm(v.w.get());

    EXPECT_EQ(filas("NOMBRE = 'Txtfields'"), "Txtfields.Text[Codigo]=0002 Txtfields.Text[Descripcion]=  O'Higgins  ");
    // ChkOpcion_1 is saved under ChkOpcion with 1 as its DataField. A combo box is saved as
    // ListIndex with an empty DataField.
    EXPECT_EQ(filas("NOMBRE IN ('ChkOpcion', 'OptB', 'CboLista', 'LvwColumnas')"),
              "ChkOpcion.Value[1]=2 OptB.Value[OptB]=True CboLista.ListIndex[]=2 "
              "LvwColumnas.ColWidth[Código]=1350 LvwColumnas.ColWidth[Nombre]=1500 LvwColumnas.ColWidth[Saldo]=1500 "
              "LvwColumnas.ColPosition[Código]=2 LvwColumnas.ColPosition[Nombre]=3 LvwColumnas.ColPosition[Saldo]=1");
    EXPECT_EQ(filas("NOMBRE = 'GrdDatos'"), "GrdDatos.PageSize[]=25 GrdDatos.CamposSel[]=CODIGO,NOMBRE "
                                             "GrdDatos.ColWidth[]=1500 GrdDatos.ColWidth[]=1500 GrdDatos.ColWidth[]=1500 "
                                             "GrdDatos.ColWidth[]=3000 GrdDatos.ColWidth[]=0");
    // 80 px is 1200 twips, 100 px is 1500, 600 px is 9000 and 400 px is 6000.
    EXPECT_EQ(filas("NOMBRE = 'FrmDemostracion'"), "FrmDemostracion.Top[]=1200 FrmDemostracion.Left[]=1500 "
                                                    "FrmDemostracion.Width[]=9000 FrmDemostracion.Height[]=6000");
    // The window's own rows use its name as their object type.
    EXPECT_EQ(valor("SELECT group_concat(DISTINCT TIPOOBJETO) FROM TA_CONFIG_FORM WHERE USUARIO = 'OPERADOR'"),
              "CHECKBOX,COMBOBOX,FrmDemostracion,KQDBGRID,LISTVIEW,OPTIONBUTTON,TEXTBOX");
    // List boxes are saved only when GuardaConfigForm gets true as its last argument, as in the
    // shared-suffix test.
    EXPECT_EQ(valor("SELECT count(*) FROM TA_CONFIG_FORM WHERE NOMBRE = 'LstItems'"), "0");

    Ventana otra;
    // A different geometry and different values on the second window make each restore visible.
    otra.w->setGeometry(0, 0, 300, 200);
    otra.grilla->setColWidth(4, 1500);
    otra.plantilla->setCurrentIndex(0);
    CargaConfigForm(otra.w.get());
    // Rows are found by DataField: the key element, never saved, takes its field's saved text.
    EXPECT_EQ(otra.clave->text(), "0002");
    EXPECT_EQ(otra.clave1->text(), "0002");
    EXPECT_EQ(otra.descripcion->text(), "O'Higgins");
    EXPECT_TRUE(otra.orden->isChecked());
    EXPECT_EQ(otra.opcion1->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(otra.optB->isChecked());
    EXPECT_FALSE(otra.optA->isChecked());
    EXPECT_EQ(otra.lista->currentIndex(), 2);
    // CboPlantilla keeps the value set before the restore, not the saved 1.
    EXPECT_EQ(otra.plantilla->currentIndex(), 0);
    EXPECT_EQ(otra.vista->columnWidth(0), 90);
    EXPECT_EQ(otra.vista->header()->visualIndex(2), 0);
    EXPECT_EQ(otra.grilla->PageSize(), 25);
    EXPECT_EQ(otra.grilla->CamposSel(), "CODIGO,NOMBRE");
    EXPECT_EQ(otra.grilla->ColWidth(0), 1500);
    EXPECT_EQ(otra.grilla->ColWidth(3), 3000);
    // The saved 0 for column 4 overrides the 1500 set before loading.
    EXPECT_EQ(otra.grilla->ColWidth(4), 0);
    EXPECT_EQ(otra.w->geometry(), QRect(100, 80, 600, 400));
}

TEST_F(EstadosGuardados, UnSegundoGuardadoDejaUnaFilaPorValor)
{
    Ventana v;
    GuardaConfigForm(v.w.get());
    const QString primero = filas();
    v.nota->setText("otra");
    GuardaConfigForm(v.w.get());
    // Saving again replaces the earlier rows: the row count equals the number of '=' signs in the
    // first listing, one per saved value.
    EXPECT_EQ(valor("SELECT count(*) FROM TA_CONFIG_FORM"), QString::number(primero.count(u'=')));
    EXPECT_EQ(filas("NOMBRE = 'TxtNota'"), "TxtNota.Text[Nota]=otra");
}

TEST_F(EstadosGuardados, UnSoloControlReescribeSusFilasYRestauraTambienLaGeometria)
{
    Ventana v;
    GuardaConfigForm(v.w.get());
    v.orden->setChecked(true);
    v.nota->setText("sin guardar");
    v.w->setGeometry(10, 10, 700, 500);
    // Saving with a control name rewrites only that control's rows. TxtNota keeps its earlier
    // empty text, and the geometry keeps its first values.
    GuardaConfigForm(v.w.get(), QString(), "ChkOrdenDP");
    EXPECT_EQ(filas("NOMBRE IN ('ChkOrdenDP', 'TxtNota')"), "TxtNota.Text[Nota]= ChkOrdenDP.Value[OrdenDP]=1");
    EXPECT_EQ(filas("PROPIEDAD = 'Left'"), "FrmDemostracion.Left[]=1500");

    Ventana otra;
    otra.nota->setText("queda");
    // Loading with a control name restores that control and the window geometry, and leaves the
    // other controls as they are.
    CargaConfigForm(otra.w.get(), QString(), "ChkOrdenDP");
    EXPECT_TRUE(otra.orden->isChecked());
    EXPECT_EQ(otra.nota->text(), "queda");
    EXPECT_EQ(otra.w->geometry(), QRect(100, 80, 600, 400));
}

TEST_F(EstadosGuardados, UnSufijoConArrobaEsDeTodosLosUsuariosYSinGeometria)
{
    Ventana v;
    v.nota->setText("compartida");
    v.items->item(1)->setSelected(true);
    // An @ suffix stores the rows under an empty user and the form name plus the suffix, with no
    // geometry. Any user can then load them.
    GuardaConfigForm(v.w.get(), "@Comun", QString(), true);
    EXPECT_EQ(valor("SELECT count(*) FROM TA_CONFIG_FORM WHERE USUARIO <> '' OR FORMULARIO <> 'FrmDemostracion@Comun'"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM TA_CONFIG_FORM WHERE PROPIEDAD IN ('Top', 'Left', 'Width', 'Height')"), "0");
    EXPECT_EQ(filas("NOMBRE = 'LstItems'"),
              "LstItems.List[]=rojo LstItems.Selected[]=False LstItems.List[]=verde LstItems.Selected[]=True");

    // A different user still loads the shared rows.
    UsuarioActual = "ADMIN";
    Ventana otra;
    otra.w->setGeometry(5, 5, 300, 300);
    CargaConfigForm(otra.w.get(), "@Comun");
    EXPECT_EQ(otra.nota->text(), "compartida");
    EXPECT_EQ(otra.w->geometry(), QRect(5, 5, 300, 300));
    EXPECT_TRUE(otra.items->selectedItems().isEmpty()); // list boxes are never restored
}

// Out-of-range values are adjusted: the window is expected at 0, 0 with width 234 and its saved
// height, although Left was -200, Top huge and Width only 2000 twips (133 px).
TEST_F(EstadosGuardados, LaGeometriaSeAjustaALaPantallaYAlMinimo)
{
    Ventana v;
    GuardaConfigForm(v.w.get());
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '-200' WHERE PROPIEDAD = 'Left'");
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '2000' WHERE PROPIEDAD = 'Width'");
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '9999999' WHERE PROPIEDAD = 'Top'");
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '0' WHERE NOMBRE = 'CboLista'");
    Ventana otra;
    otra.lista->setCurrentIndex(1);
    CargaConfigForm(otra.w.get());
    EXPECT_EQ(otra.w->geometry(), QRect(0, 0, 234, 400));
    // A saved list index of 0 leaves the combo box at its current index.
    EXPECT_EQ(otra.lista->currentIndex(), 1);

    Ventana dialogo;
    // A window with BorderStyle 3 takes the saved Left and Top (750 twips, 50 px) but keeps its
    // own 150 by 120 size.
    dialogo.w->setProperty("BorderStyle", 3);
    dialogo.w->setGeometry(0, 0, 150, 120);
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '750' WHERE PROPIEDAD IN ('Left', 'Top')");
    CargaConfigForm(dialogo.w.get());
    EXPECT_EQ(dialogo.w->geometry(), QRect(50, 50, 150, 120));
}

// Spin and date boxes are of no handled type: neither they nor their inner line edits are saved,
// and what they show is left alone by a restore.
TEST_F(EstadosGuardados, LasCajasNumericasYDeFechaSePasanPorAlto)
{
    struct ConCajas {
        ConCajas()
        {
            w->setObjectName("FrmCantidades");
            nota = new QLineEdit(w.get());
            nota->setObjectName("TxtNota");
            maker::setDataField(nota, "Nota");
            desde = new QSpinBox(w.get());
            desde->setObjectName("SpnDesde");
            hasta = new QSpinBox(w.get());
            hasta->setObjectName("SpnHasta");
            fecha = new QDateEdit(QDate(2026, 1, 2), w.get());
            fecha->setObjectName("DtpFecha");
            maker::Formularios().PrepararControles(w.get());
        }
        std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
        QLineEdit *nota;
        QSpinBox *desde, *hasta;
        QDateEdit *fecha;
    };
    ConCajas v;
    v.nota->setText("nota");
    v.desde->setValue(7);
    v.hasta->setValue(9);
    v.fecha->setDate(QDate(2026, 5, 6));
    // The whole table holds only the text box row after saving.
    GuardaConfigForm(v.w.get(), "_cajas");
    EXPECT_EQ(filas(), "TxtNota.Text[Nota]=nota");

    ConCajas otra;
    otra.desde->setValue(7);
    otra.hasta->setValue(9);
    CargaConfigForm(otra.w.get(), "_cajas");
    EXPECT_EQ(otra.nota->text(), "nota");
    EXPECT_EQ(otra.desde->value(), 7);
    EXPECT_EQ(otra.hasta->value(), 9);
    // The date box keeps the date it was built with.
    EXPECT_EQ(otra.fecha->date(), QDate(2026, 1, 2));
}

// Twips that fall between two pixels go to the nearer one.
TEST_F(EstadosGuardados, LaGeometriaEnTwipsSeRedondea)
{
    Ventana v;
    GuardaConfigForm(v.w.get());
    // 1499/15 ≈ 99.93 gives 100, 1492/15 ≈ 99.47 gives 99, 8999.5/15 ≈ 599.97 gives 600, and
    // 6014/15 ≈ 400.93 gives 401.
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '1499' WHERE PROPIEDAD = 'Left'");
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '1492' WHERE PROPIEDAD = 'Top'");
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '8999.5' WHERE PROPIEDAD = 'Width'");
    gDll.EjecutaConsultaSQL("UPDATE TA_CONFIG_FORM SET VALOR = '6014' WHERE PROPIEDAD = 'Height'");
    Ventana otra;
    CargaConfigForm(otra.w.get());
    EXPECT_EQ(otra.w->geometry(), QRect(100, 99, 600, 401));
}

TEST_F(EstadosGuardados, UnaSentenciaRechazadaDejaElEstadoAnterior)
{
    Ventana v;
    v.nota->setText("primera");
    GuardaConfigForm(v.w.get());
    const QString antes = filas();
    // Only the insert of "falla" is refused. The whole save is expected to roll back, including
    // the check box change made at the same time.
    empresa.ejecutar("CREATE TRIGGER TA_CONFIG_FORM_FALLA BEFORE INSERT ON TA_CONFIG_FORM WHEN NEW.VALOR = 'falla' "
                     "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    v.nota->setText("falla");
    v.orden->setChecked(true);
    GuardaConfigForm(v.w.get());
    EXPECT_EQ(filas(), antes);
}

// A long read on another workstation keeps the commit from going through: the state saved before
// stays, nothing is shown and no lock is left behind.
TEST_F(EstadosGuardados, UnaConfirmacionRechazadaDejaElEstadoAnteriorYNingunBloqueo)
{
    Ventana v;
    v.nota->setText("primera");
    GuardaConfigForm(v.w.get());
    const QString antes = filas();
    // A one-second command timeout lets the save give up quickly while the other workstation's
    // read holds the database.
    gDll.gCnn().setCommandTimeout(1);
    auto lectura = std::make_unique<LecturaLarga>(empresa);
    v.nota->setText("segunda");
    GuardaConfigForm(v.w.get());
    EXPECT_EQ(filas(), antes);
    // The read ends before another workstation writes, so a successful write shows that no lock
    // was left.
    lectura.reset();
    // An empty string from escribir is the expected success result.
    EXPECT_EQ(OtroPuesto(empresa).escribir("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, "
                                              "DATAFIELD, VALOR) VALUES ('FrmOtra', 'OTRO', 'TEXTBOX', 'TxtA', 'Text', 'A', 'a')"), "");
}

} // namespace
