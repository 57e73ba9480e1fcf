/*
 * Tests the Funciones helpers: null-safe values, text to amount and integer, fixed-width cutting
 * and padding, character removal and replacement, and path splitting. It also covers the error
 * dialog, the date picker, and saving form state to formularios.ini and restoring it. The dialog
 * tests queue answers or show-handlers on a ui::OperadorGuion before each call, so no real window
 * waits for a user. They also check that the operator's errores() list stays empty.
 */
#include "platform/maker/Funciones.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/ui/OperadorGuion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

using vb::Importe;

TEST(Funciones, NullSafeValues)
{
    maker::Funciones f;
    // Both an invalid QVariant and a null int become an empty string; a non-null value passes
    // unchanged.
    EXPECT_EQ(f.ValorSinNulo(QVariant()).toString(), QStringLiteral(""));
    EXPECT_EQ(f.ValorSinNulo(QVariant(QMetaType::fromType<int>())), QVariant(QStringLiteral("")));
    EXPECT_EQ(f.ValorSinNulo(QVariant(5)), QVariant(5));
}

TEST(Funciones, TextToNumbers)
{
    maker::Funciones f;
    EXPECT_EQ(f.TextoAImporte(QString()), Importe());
    EXPECT_EQ(f.TextoAImporte(QStringLiteral("abc")), Importe());
    // Leading spaces are skipped. With both marks present, "." groups thousands and "," marks
    // decimals, so "1.234,50" is 1234.5, or 12345000 ten-thousandths. Alone, "." in "-12.5" is the
    // decimal point, giving -125000.
    EXPECT_EQ(f.TextoAImporte(QStringLiteral("   1.234,50")), Importe::fromDiezMilesimas(12345000));
    EXPECT_EQ(f.TextoAImporte(QStringLiteral("-12.5")), Importe::fromDiezMilesimas(-125000));
    EXPECT_EQ(f.TextoAEntero(QStringLiteral("7")), 7);
    // Unparseable text gives 0 (or an empty Importe) instead of an error.
    EXPECT_EQ(f.TextoAEntero(QStringLiteral("x")), 0);
}

TEST(Funciones, CuttingAndFitting)
{
    maker::Funciones f;
    // With a width, AjustarAncho right-aligns by padding spaces on the left and keeps the leftmost
    // characters of longer text. With no width it only trims.
    EXPECT_EQ(f.AjustarAncho(QStringLiteral("FA"), 4), QStringLiteral("  FA"));
    EXPECT_EQ(f.AjustarAncho(QStringLiteral("FACT"), 4), QStringLiteral("FACT"));
    EXPECT_EQ(f.AjustarAncho(QStringLiteral("FACTURA"), 4), QStringLiteral("FACT"));
    EXPECT_EQ(f.AjustarAncho(QStringLiteral("  0001 ")), QStringLiteral("0001"));
    // CortarTexto cuts or right-pads to exactly n characters, but an empty text stays empty.
    EXPECT_EQ(f.CortarTexto(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(f.CortarTexto(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(f.CortarTexto(QString(), 4), QString());
    // Rellenar left-pads to the width but never cuts longer text.
    EXPECT_EQ(f.Rellenar(QStringLiteral("12,50"), 8), QStringLiteral("   12,50"));
    EXPECT_EQ(f.Rellenar(QStringLiteral("123456"), 3), QStringLiteral("123456"));
    // LimpiarCampoFijo stops at the first NUL and drops trailing spaces and 0xFF fill; a field of
    // only spaces becomes empty.
    EXPECT_EQ(f.LimpiarCampoFijo(QStringLiteral("VT_CLIENTES   ")), QStringLiteral("VT_CLIENTES"));
    EXPECT_EQ(f.LimpiarCampoFijo(QStringLiteral("ABC") + QChar(0) + QStringLiteral("basura")), QStringLiteral("ABC"));
    EXPECT_EQ(f.LimpiarCampoFijo(QStringLiteral("AB") + QString(3, QChar(0xFF))), QStringLiteral("AB"));
    EXPECT_EQ(f.LimpiarCampoFijo(QString(5, u' ')), QString());
}

TEST(Funciones, TextOperations)
{
    maker::Funciones f;
    // Each extra argument names one more character to strip.
    EXPECT_EQ(f.QuitarCaracteres(QStringLiteral("a-b.c-d"), QStringLiteral("-"), QStringLiteral(".")),
              QStringLiteral("abcd"));
    EXPECT_EQ(f.QuitarCaracteres(QStringLiteral("T") + QChar(0) + QStringLiteral("X") + QChar(0xFF),
                                 QString(QChar(0)), QString(QChar(0xFF))),
              QStringLiteral("TX"));
    EXPECT_EQ(f.Reemplazar(QStringLiteral("a|b|"), QStringLiteral("|"), QStringLiteral(",")), QStringLiteral("a,b,"));
    // ReemplazarTexto finds the text without regard to case, while the Reemplazar call above
    // matches a plain character.
    EXPECT_EQ(f.ReemplazarTexto(QStringLiteral("from v_ma_articulos"), QStringLiteral("V_MA_ARTICULOS"),
                                QStringLiteral("VT_MA_ARTICULOS")),
              QStringLiteral("from VT_MA_ARTICULOS"));
    EXPECT_EQ(f.ContarPalabras(QStringLiteral("  uno dos\ttres ")), 3);
    EXPECT_EQ(f.ContarPalabras(QString()), 0);
    // Runs of spaces, tabs and newlines collapse to one space, and the ends are trimmed.
    EXPECT_EQ(f.NormalizarTexto(QStringLiteral(" 4512 \t 0000\n1234 ")), QStringLiteral("4512 0000 1234"));
    // "ñ" and "€" survive, while "ĉ" becomes '?'.
    EXPECT_EQ(f.ConvertirTexto(QStringLiteral("Año € ĉ")), QStringLiteral("Año € ?"));
    // List membership ignores case: "fa" matches "FA".
    EXPECT_TRUE(f.EstaEnLista(QStringLiteral("fa"), {QStringLiteral("NC"), QStringLiteral("FA")}));
    EXPECT_FALSE(f.EstaEnLista(QStringLiteral("FB"), {QStringLiteral("NC"), QStringLiteral("FA")}));
}

TEST(Funciones, Paths)
{
    maker::Funciones f;
    // Any trailing slashes or backslashes collapse to a single '/'.
    EXPECT_EQ(f.RutaConBarra(QStringLiteral("/opt/valdrix")), QStringLiteral("/opt/valdrix/"));
    EXPECT_EQ(f.RutaConBarra(QStringLiteral("/opt/valdrix//")), QStringLiteral("/opt/valdrix/"));
    EXPECT_EQ(f.RutaConBarra(QStringLiteral("/opt/valdrix\\")), QStringLiteral("/opt/valdrix/"));
    QString carpeta, nombre, ext;
    // Only the dot in the last path part splits the extension, so the folder "inf.v2" stays whole.
    // A bare name gives an empty folder and extension.
    f.DividirRuta(QStringLiteral("/datos/inf.v2/Cheques.rpt"), &carpeta, &nombre, &ext);
    EXPECT_EQ(carpeta, QStringLiteral("/datos/inf.v2/"));
    EXPECT_EQ(nombre, QStringLiteral("Cheques"));
    EXPECT_EQ(ext, QStringLiteral("rpt"));
    f.DividirRuta(QStringLiteral("LEEME"), &carpeta, &nombre, &ext);
    EXPECT_EQ(carpeta, QString());
    EXPECT_EQ(nombre, QStringLiteral("LEEME"));
    EXPECT_EQ(ext, QString());
}

TEST(Funciones, ErrorDialogAnswers)
{
    // Each button the user picks maps to Funciones' own return code.
    const struct {
        int respuesta;
        int esperado;
    } casos[] = {{ui::vbAbort, maker::Funciones::kAbortar},
                 {ui::vbRetry, maker::Funciones::kReintentar},
                 {ui::vbIgnore, maker::Funciones::kIgnorar}};
    for (const auto &c : casos) {
        ui::OperadorGuion guion;
        guion.responder(c.respuesta);
        // The error number and text are joined into the message, and the routine name becomes the
        // title.
        EXPECT_EQ(maker::Funciones().MostrarError(53, QStringLiteral("Archivo no encontrado"),
                                                  QStringLiteral("CargarDatos")),
                  c.esperado);
        ASSERT_EQ(guion.avisos().size(), 1);
        EXPECT_EQ(guion.avisos()[0].texto, QStringLiteral("Ha ocurrido el Siguiente Error (53) Archivo no encontrado"));
        EXPECT_EQ(guion.avisos()[0].titulo, QStringLiteral("CargarDatos"));
        EXPECT_EQ(guion.avisos()[0].botones, ui::vbAbortRetryIgnore | ui::vbCritical);
        EXPECT_TRUE(guion.errores().isEmpty());
    }
    ui::OperadorGuion guion;
    guion.responder(ui::vbOK);
    // With an OK-only box, the OK answer maps to kAbortar.
    EXPECT_EQ(maker::Funciones().MostrarError(5, QStringLiteral("x"), QString(), ui::vbOKOnly),
              maker::Funciones::kAbortar);
}

TEST(Funciones, DatePicker)
{
    ui::OperadorGuion guion;
    QDate vista;
    // The handler runs when the dialog is shown. It records the date the dialog opened with, then
    // picks 29 Feb 2024 and accepts.
    guion.alMostrar(QStringLiteral("ui::DialogoFecha"), [&](QWidget *w) {
        auto *d = static_cast<ui::DialogoFecha *>(w);
        vista = d->fecha();
        d->setFecha(QDate(2024, 2, 29));
        d->accept();
    });
    QString fecha = QStringLiteral("15/01/2024");
    ASSERT_TRUE(maker::Funciones().ElegirFecha(fecha));
    // The dd/MM/yyyy text preselects 15 Jan 2024, and the accepted date is written back in the
    // same format.
    EXPECT_EQ(vista, QDate(2024, 1, 15));
    EXPECT_EQ(fecha, QStringLiteral("29/02/2024"));

    // Rejecting returns false and leaves the string as it was.
    guion.alMostrar(QStringLiteral("ui::DialogoFecha"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_FALSE(maker::Funciones().ElegirFecha(fecha));
    EXPECT_EQ(fecha, QStringLiteral("29/02/2024"));
    EXPECT_TRUE(guion.errores().isEmpty());
}

namespace {
// A form with two radio buttons inside a group box, a check box, a plain and a password line edit,
// and a combo. Each has an object name, and opcion1 starts checked, so restoring must move the
// choice to opcion2.
struct Ventana : QWidget {
    Ventana()
    {
        setObjectName(QStringLiteral("FrmPrueba"));
        auto *marco = new QGroupBox(this);
        marco->setObjectName(QStringLiteral("Frame1"));
        opcion1 = new QRadioButton(marco);
        opcion1->setObjectName(QStringLiteral("Opcion1"));
        opcion2 = new QRadioButton(marco);
        opcion2->setObjectName(QStringLiteral("Opcion2"));
        marca = new QCheckBox(this);
        marca->setObjectName(QStringLiteral("Check1"));
        texto = new QLineEdit(this);
        texto->setObjectName(QStringLiteral("TxtCuenta"));
        clave = new QLineEdit(this);
        clave->setObjectName(QStringLiteral("TxtClave"));
        clave->setEchoMode(QLineEdit::Password);
        lista = new QComboBox(this);
        lista->setObjectName(QStringLiteral("CmbOrden"));
        lista->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        opcion1->setChecked(true);
    }
    QRadioButton *opcion1, *opcion2;
    QCheckBox *marca;
    QLineEdit *texto, *clave;
    QComboBox *lista;
};
} // namespace

TEST(Funciones, FormStateComesBackAtTheNextLoad)
{
    // Test mode sends QStandardPaths to a test location, so the user's real configuration is not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
    maker::Funciones f;
    {
        // State is saved from this window, which is then destroyed, and restored into a fresh one.
        Ventana v;
        v.opcion2->setChecked(true);
        v.marca->setChecked(true);
        v.texto->setText(QStringLiteral("1.1.01"));
        v.clave->setText(QStringLiteral("secreta"));
        v.lista->setCurrentIndex(2);
        f.GuardarEstadoFormulario(&v);
    }
    Ventana v;
    f.RestaurarEstadoFormulario(&v);
    EXPECT_TRUE(v.opcion2->isChecked());
    EXPECT_FALSE(v.opcion1->isChecked());
    EXPECT_TRUE(v.marca->isChecked());
    EXPECT_EQ(v.texto->text(), QStringLiteral("1.1.01"));
    // The password box is not restored, and its text never reaches formularios.ini.
    EXPECT_EQ(v.clave->text(), QString());
    EXPECT_EQ(v.lista->currentIndex(), 2);

    QFile archivo(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                  + QStringLiteral("/formularios.ini"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(archivo.readAll().contains("secreta"));
}
