/*
 * Checks the property layer that TBarRep and UtilNet share through BarraBotones: clamping,
 * synonyms and their change notices, per-item shortcut properties, the dark and colour styles, and
 * saving to and reading from a BolsaPropiedades bag. Tests whose results depend on the style
 * setting write the settings file with escribirIni before building a bar. PropertyChanged is
 * watched with QSignalSpy, and notificaciones turns each emission into the property name it
 * carried, so a test can compare the exact sequence of notices.
 */
#include "buttonbar/TBarRep.h"
#include "buttonbar/UtilNet.h"
#include "tests/buttonbar/EntornoPrueba.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Propiedades = CarpetaAplicacion;

// Takes the first argument of each recorded emission, which is the name of the property that
// changed.
QStringList notificaciones(const QSignalSpy &spy)
{
    QStringList n;
    for (const QList<QVariant> &args : spy)
        n << args.at(0).toString();
    return n;
}

// Each bar has its own limits and fallbacks, and out-of-range input is clamped or ignored rather
// than stored.
TEST_F(Propiedades, ClampsOfEachTwin)
{
    TBarRep rep;
    UtilNet net;
    const double px42 = rep.PixelesATwips(42);

    rep.setItemGap(300);
    // TBarRep clamps the gap from above: 300 becomes 120.
    EXPECT_EQ(rep.ItemGap(), 120);
    rep.setIconPx(64);
    // TBarRep keeps its icon at 42 pixels whatever size is asked for, through any of its three
    // names.
    EXPECT_EQ(rep.IconPx(), 42);
    rep.setIconSize(960);
    EXPECT_EQ(rep.IconPx(), 42);
    EXPECT_EQ(rep.IconSize(), px42);
    rep.setTamanoIcono(16);
    EXPECT_EQ(rep.TamanoIcono(), 42);

    net.setItemGap(-500);
    // UtilNet clamps the gap from below: −500 becomes −300, and NaN is ignored, leaving −300.
    EXPECT_EQ(net.ItemGap(), -300);
    net.setItemGap(std::nan(""));
    EXPECT_EQ(net.ItemGap(), -300);
    net.setIconSize(net.PixelesATwips(32));
    EXPECT_EQ(net.IconPx(), 32);
    net.setIconPx(0);
    // Zero falls back to the 42-pixel default rather than being stored.
    EXPECT_EQ(net.IconPx(), 42);
    EXPECT_EQ(net.IconSize(), px42);

    QSignalSpy spy(&net, &BarraBotones::PropertyChanged);
    net.setIconSize(0);
    net.setIconSize(-15);
    EXPECT_EQ(net.IconPx(), 42);
    // Zero and negative sizes are dropped with no notice at all.
    EXPECT_EQ(spy.count(), 0);

    for (BarraBotones *b : {static_cast<BarraBotones *>(&rep), static_cast<BarraBotones *>(&net)}) {
        b->setItemHeight(300);
        // Heights below 480 are raised to 480, and GroupGap is kept at zero or above.
        EXPECT_EQ(b->ItemHeight(), 480);
        b->setItemHeight(600);
        EXPECT_EQ(b->ItemHeight(), 600);
        b->setGroupGap(-1);
        EXPECT_EQ(b->GroupGap(), 0);
        b->setEstilo(7);
        // Estilo 7 is out of range and becomes 2, while 5 is kept and can be read back as Theme.
        EXPECT_EQ(b->Estilo(), 2);
        b->setEstilo(5);
        EXPECT_EQ(b->Theme(), 5);
    }
}

// Each setter emits a notice under its own name, and a setter with a second name also emits that
// one, while the value is stored once for every name.
TEST_F(Propiedades, SynonymsShareOneValueAndNotifyTheirOwnNames)
{
    UtilNet net;
    QSignalSpy spy(&net, &BarraBotones::PropertyChanged);

    net.setSeparacionBotones(45);
    EXPECT_EQ(net.ItemGap(), 45);
    EXPECT_EQ(net.ButtonGap(), 45);
    EXPECT_EQ(net.SeparacionBotones(), 45);
    net.setTopBotones(200);
    EXPECT_EQ(net.TopOffset(), 200);
    net.setTamanoIcono(24);
    EXPECT_EQ(net.IconPx(), 24);
    net.setGroupBreakTag(QStringLiteral("  grabar "));
    // The group-break tag is trimmed and upper-cased.
    EXPECT_EQ(net.GroupBreakAfterTag(), QStringLiteral("GRABAR"));
    net.setMostrarTitulo(false);
    EXPECT_FALSE(net.ShowCaptions());
    EXPECT_EQ(net.ConTitulo(), QVariant(false));
    // ConTitulo takes text and returns whether it converted, so "abc" fails and changes nothing.
    EXPECT_TRUE(net.setConTitulo(QStringLiteral("True")));
    EXPECT_TRUE(net.MostrarTitulo());
    EXPECT_FALSE(net.setConTitulo(QStringLiteral("abc")));
    EXPECT_TRUE(net.ShowCaptions());
    // Setting horizontal mode turns auto orientation off, and turning it back on keeps the bar
    // horizontal.
    net.setModoHorizontal(true);
    EXPECT_TRUE(net.Horizontal());
    EXPECT_FALSE(net.AutoOrientacion());
    net.setAutoOrientacion(true);
    EXPECT_TRUE(net.Horizontal());

    // Eleven names in all: a setter emits only its own names, and a failed conversion emits
    // nothing.
    EXPECT_EQ(notificaciones(spy),
              QStringList({"ButtonGap", "SeparacionBotones", "TopOffset", "TopBotones", "IconPx", "TamanoIcono",
                           "GroupBreakTag", "MostrarTitulo", "ConTitulo", "ModoHorizontal", "AutoOrientacion"}));
}

// Checked state is kept only while the item is checkable, and the QVariant setters report whether
// their input converted.
TEST_F(Propiedades, CheckStatePropertiesAndEnabled)
{
    TBarRep rep;
    QSignalSpy spy(&rep, &BarraBotones::PropertyChanged);
    rep.setImpresoraChecked(true);
    // An item that is not checkable ignores the check and emits nothing.
    EXPECT_FALSE(rep.ImpresoraChecked());
    EXPECT_EQ(spy.count(), 0);
    rep.setImpresoraCheckable(true);
    rep.setImpresoraChecked(true);
    EXPECT_TRUE(rep.ImpresoraChecked());
    rep.setImpresoraCheckable(false);
    // Making the item non-checkable again also clears its checked state.
    EXPECT_FALSE(rep.ImpresoraChecked());
    rep.setCompartirCheckable(true);
    rep.setCompartirChecked(true);
    EXPECT_TRUE(rep.CompartirChecked());

    // "0" converts to false and any other number to true, while text that does not convert leaves
    // Enabled as it was.
    EXPECT_TRUE(rep.setEnabled(QStringLiteral("0")));
    EXPECT_EQ(rep.Enabled(), QVariant(false));
    EXPECT_TRUE(rep.setEnabled(7));
    EXPECT_EQ(rep.Enabled(), QVariant(true));
    EXPECT_FALSE(rep.setEnabled(QStringLiteral("abc")));
    EXPECT_EQ(rep.Enabled(), QVariant(true));

    rep.setDebugMode(true);
    EXPECT_TRUE(rep.DebugMode());
    EXPECT_TRUE(rep.setMensajesVisible(true));
    EXPECT_EQ(rep.MensajesVisible(), QVariant(true));
}

// The dark look fixes layout and colours whatever was set before.
TEST_F(Propiedades, DarkLook)
{
    TBarRep rep;
    UtilNet net;
    rep.setHorizontal(true);
    rep.AplicarEstiloVSCode();
    EXPECT_TRUE(rep.EstiloVSCode());
    // The dark look makes the bar vertical and turns auto orientation off, even after
    // setHorizontal(true).
    EXPECT_FALSE(rep.Horizontal());
    EXPECT_FALSE(rep.AutoOrientacion());
    EXPECT_TRUE(rep.ShowCaptions());
    EXPECT_EQ(rep.ItemHeight(), 840);
    EXPECT_EQ(rep.ItemGap(), 0);
    EXPECT_EQ(rep.NormalBackColor(), rgbBarra(52, 52, 52));
    net.AplicarEstiloVSCode(false, 64);
    EXPECT_EQ(net.ItemHeight(), 600);
    // The 64 passed here does not change the icon, which stays at 42.
    EXPECT_EQ(net.IconPx(), 42);
    net.setEstiloVSCode(false);
    // Turning the dark flag off keeps the dark colours until a colour style is applied.
    EXPECT_EQ(net.NormalBackColor(), rgbBarra(52, 52, 52));
    net.ApplyColorStyle(1);
    EXPECT_EQ(net.NormalBackColor(), rgbBarra(96, 138, 204));
}

// Each item of the default set has Visible and Enabled shortcut properties, some under more than
// one name.
TEST_F(Propiedades, PerItemShortcutProperties)
{
    TBarRep rep;
    QSignalSpy spy(&rep, &BarraBotones::PropertyChanged);
    EXPECT_EQ(rep.NuevoVisible(), QVariant(false));
    EXPECT_TRUE(rep.setNuevoVisible(true));
    // On TBarRep, setting NuevoVisible converts, returns true and emits its notice, yet the item
    // still reads back as hidden.
    EXPECT_EQ(rep.NuevoVisible(), QVariant(false));
    EXPECT_EQ(notificaciones(spy), QStringList({"NuevoVisible"}));

    EXPECT_TRUE(rep.setConsultaVisible(false));
    EXPECT_EQ(rep.consultarVisible(), QVariant(false));
    // Consulta and consultar both name CONSULTAR, and "-1" converts to true.
    EXPECT_TRUE(rep.setconsultarVisible(QStringLiteral("-1")));
    EXPECT_EQ(rep.ConsultaVisible(), QVariant(true));

    EXPECT_FALSE(rep.setCerrarEnabled(QStringLiteral("abc")));
    EXPECT_TRUE(rep.ItemEnabled(QStringLiteral("CERRAR")));

    // An emptied bar takes its default set back on the next read.
    rep.ClearItems();
    // Reading a shortcut property of an emptied bar restores its default set of 5 items first.
    EXPECT_EQ(rep.CerrarEnabled(), QVariant(true));
    EXPECT_EQ(rep.CantidadItems(), 5);

    UtilNet net;
    // The shortcut of an item that is not in the bar reads as false.
    EXPECT_EQ(net.CajaVisible(), QVariant(false));
    net.setCajeroVisible(true);
    EXPECT_TRUE(net.ItemVisible(QStringLiteral("CAJERO")));
    net.AddItem(QStringLiteral("caja"), QStringLiteral("Caja chica"));
    EXPECT_EQ(net.CajaVisible(), QVariant(true));
    net.setCajaEnabled(false);
    EXPECT_FALSE(net.ItemEnabled(QStringLiteral("CAJA")));
    // CAJA and CAJERO are separate items, so CajaEnabled does not reach CAJERO.
    EXPECT_TRUE(net.ItemEnabled(QStringLiteral("CAJERO")));
}

// The bag's entry names come back lower-case, so the suffix tests match every per-item entry.
TEST_F(Propiedades, SavedEntriesAndTheirDefaults)
{
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=1\n"));
    TBarRep rep;
    BolsaPropiedades bolsa;
    // A new TBarRep writes only the entries whose values differ from the write defaults.
    rep.UserControl_WriteProperties(bolsa);
    const QStringList nombres = bolsa.nombres();
    // A new bar differs from the write defaults only where those are not its own defaults.
    QStringList generales;
    for (const QString &n : nombres) {
        if (!n.endsWith(QLatin1String("enabled")) && !n.endsWith(QLatin1String("visible")))
            generales << n;
    }
    EXPECT_EQ(generales, QStringList({"itemgap", "iconsize", "iconpx", "tamanoicono", "normalbackcolor",
                                      "activebackcolor", "activebarcolor", "impresoracheckable"}));
    // 48 per-item Enabled and Visible entries are written besides the 8 general ones.
    EXPECT_EQ(nombres.size() - generales.size(), 48);
    // Values in the bag are QVariants of the stored type, so the comparisons are by type as well
    // as value.
    EXPECT_EQ(bolsa.ReadProperty(QStringLiteral("NuevoEnabled")), QVariant(false));
    EXPECT_EQ(bolsa.ReadProperty(QStringLiteral("ConsultaVisible")), QVariant(true));
    EXPECT_EQ(bolsa.ReadProperty(QStringLiteral("ImpresoraCheckable")), QVariant(false));

    UtilNet net;
    BolsaPropiedades bn;
    net.UserControl_WriteProperties(bn);
    // UtilNet leaves out its default height and the entries that do not apply to it, writing 46
    // per-item entries.
    EXPECT_FALSE(bn.contiene(QStringLiteral("ItemHeight")));
    EXPECT_FALSE(bn.contiene(QStringLiteral("ImpresoraCheckable")));
    EXPECT_FALSE(bn.contiene(QStringLiteral("ConsultaEnabled")));
    int porItem = 0;
    for (const QString &n : bn.nombres())
        porItem += n.endsWith(QLatin1String("enabled")) || n.endsWith(QLatin1String("visible")) ? 1 : 0;
    EXPECT_EQ(porItem, 46);
}

// leer fills a bag with the given entries and builds the chosen bar from it, reading the bag in
// the constructor.
TEST_F(Propiedades, ReadBackFromSavedData)
{
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=0\n"));
    const auto leer = [](Gemelo g, const QList<QPair<QString, QVariant>> &entradas) {
        BolsaPropiedades b;
        for (const auto &e : entradas)
            b.WriteProperty(e.first, e.second);
        std::unique_ptr<BarraBotones> barra;
        if (g == Gemelo::TBarRep)
            barra = std::make_unique<TBarRep>(nullptr, &b);
        else
            barra = std::make_unique<UtilNet>(nullptr, &b);
        return barra;
    };

    // Gap of the growing bar: "ButtonGap", then "SeparacionBotones", then "ItemGap" (30 means none).
    const struct { QList<QPair<QString, QVariant>> entradas; double gap; } gaps[] = {
        {{{"ItemGap", 30}}, 0},
        {{{"ItemGap", 50}}, 50},
        {{{"ItemGap", 50}, {"ButtonGap", 30}}, 30},
        {{{"ItemGap", 50}, {"SeparacionBotones", 12}}, 12},
        {{{"ItemGap", -500}}, -300},
        {{}, 0},
    };
    // Worked case: ItemGap 50 with ButtonGap 30 gives 30, because 30 counts as none only when it
    // comes from ItemGap.
    for (const auto &c : gaps)
        EXPECT_EQ(leer(Gemelo::UtilNet, c.entradas)->ItemGap(), c.gap);
    // With an empty bag TBarRep keeps its own gap of 30.
    EXPECT_EQ(leer(Gemelo::TBarRep, {})->ItemGap(), 30);

    auto net = leer(Gemelo::UtilNet, {{"IconPx", 24}, {"ItemHeight", 600}, {"groupbreakaftertag", " grabar "},
                                      {"TopBotones", 200}, {"Estilo", 5}, {"NormalBackColor", 0x7A7A7A},
                                      {"ImpresoraCheckable", true}});
    EXPECT_EQ(net->IconPx(), 24);
    EXPECT_EQ(net->ItemHeight(), 600);
    EXPECT_EQ(net->GroupBreakAfterTag(), QStringLiteral("GRABAR"));
    EXPECT_EQ(net->TopOffset(), 200);
    // With this style setting an Estilo of 5 is read back as 1, and the saved colour is replaced
    // by that style's colour.
    EXPECT_EQ(net->Estilo(), 1);
    EXPECT_EQ(net->NormalBackColor(), rgbBarra(96, 138, 204));
    EXPECT_TRUE(net->ImpresoraCheckable());
    // Reading the bag restores UtilNet's full set of 19 items.
    EXPECT_EQ(net->CantidadItems(), 19);
    EXPECT_EQ(leer(Gemelo::UtilNet, {{"IconPx", 0}})->IconPx(), 42);

    auto rep = leer(Gemelo::TBarRep, {{"IconPx", 24}, {"ImpresoraCheckable", true}, {"EstiloVSCode", true}});
    // TBarRep ignores a saved icon size and checkable printer, while the dark flag still sets its
    // colours.
    EXPECT_EQ(rep->IconPx(), 42);
    EXPECT_FALSE(rep->ImpresoraCheckable());
    EXPECT_EQ(rep->NormalBackColor(), rgbBarra(52, 52, 52));
    // With no saved folder, the image folder is img_menu under the test directory.
    EXPECT_EQ(rep->ImageFolder(), m_dir.path() + QStringLiteral("/img_menu/"));

    // A bar saved with no items gets its default set, every item disabled and hidden.
    BolsaPropiedades vacia;
    {
        // The scope ends the writing bar before the bag is read, so the restored bar depends on
        // the bag alone.
        TBarRep sinItems;
        sinItems.ClearItems();
        sinItems.UserControl_WriteProperties(vacia);
    }
    TBarRep restaurada(nullptr, &vacia);
    // The default set comes back with every item hidden and disabled.
    EXPECT_EQ(restaurada.CantidadItems(), 5);
    EXPECT_FALSE(restaurada.ItemVisible(QStringLiteral("PANTALLA")));
    EXPECT_FALSE(restaurada.ItemEnabled(QStringLiteral("CERRAR")));

    // "consultar" is applied after "Consulta".
    BolsaPropiedades distintos;
    distintos.WriteProperty(QStringLiteral("ConsultaVisible"), false);
    distintos.WriteProperty(QStringLiteral("consultarVisible"), true);
    EXPECT_TRUE(TBarRep(nullptr, &distintos).ItemVisible(QStringLiteral("CONSULTAR")));

    // A value that does not convert stops the read.
    BolsaPropiedades mala;
    mala.WriteProperty(QStringLiteral("ItemHeight"), QStringLiteral("alto"));
    UtilNet nueva;
    // UserControl_ReadProperties returns false when an entry cannot be converted.
    EXPECT_FALSE(nueva.UserControl_ReadProperties(mala));
}

// The system path from the settings file decides the default image folder.
TEST_F(Propiedades, IconFolderOfTheSystemPath)
{
    const QString sistema = ruta(QStringLiteral("sistema"));
    ASSERT_TRUE(QDir().mkpath(sistema + QStringLiteral("/img_menu")));
    escribirIni(QStringLiteral("[Tarvelia]\nPathSistema=%1\n").arg(sistema));
    // deHost gives the bag saved for a form and control name.
    const BolsaPropiedades guardada = BolsaPropiedades::deHost(QStringLiteral("FrmArtAlta"), QStringLiteral("UtilNet1"));
    UtilNet net(nullptr, &guardada);
    EXPECT_EQ(net.ImageFolder(), sistema + QStringLiteral("/img_menu/"));
    net.setImageFolder(QStringLiteral("  ") + sistema + QStringLiteral("  "));
    // A folder set by hand is trimmed and given a trailing slash, and a blank one gives an empty
    // folder.
    EXPECT_EQ(net.ImageFolder(), sistema + QStringLiteral("/"));
    net.setImageFolder(QStringLiteral("  "));
    EXPECT_EQ(net.ImageFolder(), QString());
}

// The saved bags of three hosts are restored, written back, and taken through a JSON file on disk.
TEST_F(Propiedades, SavedBagsOfTheHosts)
{
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=1\n"));
    const BolsaPropiedades valdrix = BolsaPropiedades::deHost(QStringLiteral("FrmValdrix"), QStringLiteral("TBarRep1"));
    TBarRep rep(nullptr, &valdrix);
    QStringList visibles;
    for (const char *k : {"PANTALLA", "IMPRESORA", "CONSULTAR", "COMPARTIR", "CERRAR"})
        EXPECT_TRUE(rep.ItemVisible(QString::fromUtf8(k)) && rep.ItemEnabled(QString::fromUtf8(k))) << k;
    EXPECT_EQ(rep.IconPx(), 42);
    EXPECT_EQ(rep.Estilo(), 2);

    const BolsaPropiedades enviar = BolsaPropiedades::deHost(QStringLiteral("frmenviar"), QStringLiteral("UtilNet1"));
    UtilNet net(nullptr, &enviar);
    EXPECT_EQ(net.ItemHeight(), 600);
    EXPECT_EQ(net.CantidadItems(), 19);
    EXPECT_TRUE(net.ItemVisible(QStringLiteral("GRABAR")));
    EXPECT_FALSE(net.ItemVisible(QStringLiteral("PANTALLA")));

    const BolsaPropiedades alta = BolsaPropiedades::deHost(QStringLiteral("FrmArtAlta"), QStringLiteral("UtilNet1"));
    UtilNet art(nullptr, &alta);
    EXPECT_EQ(art.Estilo(), 2);
    // This host's saved colour is kept because its style is 2.
    EXPECT_EQ(art.NormalBackColor(), rgbBarra(42, 42, 42));

    // Written back, a restored bar gives the bag it came from (the never-read entries aside).
    BolsaPropiedades otra;
    net.UserControl_WriteProperties(otra);
    // Each entry of the original bag must come back with the same value.
    for (const QString &n : enviar.nombres())
        EXPECT_EQ(otra.ReadProperty(n), enviar.ReadProperty(n)) << n.toStdString();

    // On disk.
    QString error;
    ASSERT_TRUE(otra.guardar(ruta(QStringLiteral("UtilNet1.json")), &error)) << error.toStdString();
    BolsaPropiedades leida;
    ASSERT_TRUE(leida.cargar(ruta(QStringLiteral("UtilNet1.json")), &error)) << error.toStdString();
    UtilNet desdeArchivo(nullptr, &leida);
    EXPECT_EQ(desdeArchivo.ItemHeight(), 600);
    EXPECT_FALSE(desdeArchivo.ItemVisible(QStringLiteral("PANTALLA")));
    // Loading a missing file fails and fills error.
    EXPECT_FALSE(leida.cargar(ruta(QStringLiteral("no.json")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
