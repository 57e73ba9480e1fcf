/*
 * Drives FrmValdrix, the cheque report window, with real clicks and keys. The window has kind
 * options (own cheques, received cheques, balance at a date), conciliation and order options,
 * filter boxes with F5 lookups, and a report bar whose items send the run to the preview, the
 * printer, a file or the sending window. Most tests start from the VentanaCheques fixture's open
 * window: they fill boxes, run the report to a PDF with correrAPdf, and compare the cheque numbers
 * from numeros() with the set an SQL query over MV_CHEQUESPROPIOS or MV_CHEQUESTERCEROS selects.
 * ArranqueCheques covers the start-up load instead. Other tests cover saved state, the bar style
 * read from an ini file, focus colours, regional dates and the error dialogs of failed runs.
 */
#include "VentanaCheques.h"
#include "tests/support/CapturaPantalla.h"
#include "tests/support/CarpetaTemporalFallida.h"
#include "tests/support/Contraste.h"
#include "tests/support/TextoPdf.h"

#include "buttonbar/TBarRep.h"
#include "cheques/CamposEntrada.h"
#include "cheques/FrmValdrix.h"
#include "cheques/ModeloGrillaCheques.h"
#include "cheques/SeccionChequesRecibidos.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Sistema.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/vb/Format.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"
#include "startup/ConfiguracionRegional.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using maker::Reporte;

namespace {

TEST_F(VentanaCheques, CadaTipoMuestraSusMarcos)
{
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Reporte de Cheques..."));
    EXPECT_TRUE(ventana->OptTipo(0)->isChecked());
    EXPECT_TRUE(ventana->OptConciliado(2)->isChecked());
    for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ventana->OptConciliado(2)->text(), QStringLiteral("&Todos"));
    EXPECT_TRUE(ventana->OptOrden(0)->isChecked());
    EXPECT_EQ(ventana->OptOrden(0)->property("Tag").toString(), QStringLiteral("NroComprobanteBancario"));
    // The bar: the five report items, no CANCELAR.
    TBarRep *bar = ventana->TBarRep1();
    for (const char *item : {"PANTALLA", "IMPRESORA", "CONSULTAR", "COMPARTIR", "CERRAR"})
        EXPECT_TRUE(bar->ItemVisible(QString::fromLatin1(item)) && bar->ItemEnabled(QString::fromLatin1(item))) << item;
    EXPECT_EQ(bar->Item(QStringLiteral("COMPARTIR"))->Titulo, QStringLiteral("Mensaje"));
    EXPECT_FALSE(bar->Item(QStringLiteral("CANCELAR")).has_value() && bar->ItemVisible(QStringLiteral("CANCELAR")));
    // The grid section lies below the client area, disabled with its button.
    SeccionChequesRecibidos *grilla = ventana->SeccionGrilla();
    // The section's top is at or below the window's height, so the grid section lies outside the
    // client area.
    EXPECT_GE(grilla->y(), ventana->height());
    EXPECT_FALSE(grilla->isEnabled());
    EXPECT_FALSE(grilla->CmdCargarDatos()->isEnabled());
    EXPECT_EQ(ventana->size(), QSize(549, 277));

    // Kind 1 shows neither the bank code frame nor the balance frame, kind 2 shows the balance
    // frame, and kind 0 the bank code frame; FrmBanco shows for all three. Kind 0 comes last, so
    // the window ends as it opened.
    const struct {
        int tipo;
        bool banco;
        bool saldos;
        const char *captura;
    } casos[] = {{1, false, false, "valdrix_terceros"}, {2, false, true, "valdrix_saldo"}, {0, true, false, "valdrix_propios"}};
    for (const auto &c : casos) {
        QTest::mouseClick(ventana->OptTipo(c.tipo), Qt::LeftButton, {}, QPoint(6, ventana->OptTipo(c.tipo)->height() / 2));
        EXPECT_TRUE(ventana->OptTipo(c.tipo)->isChecked()) << c.tipo;
        EXPECT_EQ(ventana->FrmCodBco()->isVisible(), c.banco) << c.tipo;
        EXPECT_EQ(ventana->frmSaldos()->isVisible(), c.saldos) << c.tipo;
        EXPECT_TRUE(ventana->FrmBanco()->isVisible()) << c.tipo;
        captura(ventana.get(), QString::fromLatin1(c.captura));
    }
}

// The program's start, with no window of its own built before: the start-up road's cartel comes
// up before the window's controls are built, drawn in the faces it had when the bar was built
// first, and the load then leaves the window as the plain construction and Preparar do.
class ArranqueCheques : public BaseCheques {
protected:
    // Points VALDRIX_APPDIR and XDG_CONFIG_HOME at the test company's folder so the start-up runs
    // against it, and logs in as ADMIN with the test admin key.
    void SetUp() override
    {
        BaseCheques::SetUp();
        qputenv("VALDRIX_APPDIR", QFile::encodeName(empresa.folder()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(empresa.folder() + QStringLiteral("/config")));
        UsuarioActual = QStringLiteral("ADMIN");
        ClaveActual = QString::fromLatin1(EmpresaPrueba::kClaveAdmin);
    }
    void TearDown() override
    {
        // The variables are removed before the base teardown runs.
        liberarConsulta();
        qunsetenv("VALDRIX_APPDIR");
        qunsetenv("XDG_CONFIG_HOME");
        BaseCheques::TearDown();
    }
};

TEST_F(ArranqueCheques, ElCartelSaleAntesDeLosControlesYConLasFuentesDeLaBarra)
{
    // Built with ControlesAlCargar, so its controls are made during Form_Load and not by the
    // constructor.
    FrmValdrix arranque{FrmValdrix::ControlesAlCargar()};
    struct AlMostrarCartel : QObject {
        const QWidget *ventana = nullptr;
        int carteles = 0;
        int controlesAlMostrar = -1;
        QStringList sustitutos;
        // Watches every object in the application; returning false lets each event go on
        // unchanged.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // Only the first Show of a Lbf_CtrlDisplay is measured: the window's child count at
            // that moment and the fonts then standing in for "MS Sans Serif".
            if (e->type() == QEvent::Show && o->inherits("Lbf_CtrlDisplay") && ++carteles == 1) {
                controlesAlMostrar = int(ventana->findChildren<QWidget *>().size());
                sustitutos = QFont::substitutes(QStringLiteral("MS Sans Serif"));
            }
            return false;
        }
    } espia;
    espia.ventana = &arranque;
    qApp->installEventFilter(&espia);
    arranque.Form_Load();
    qApp->removeEventFilter(&espia);

    EXPECT_GE(espia.carteles, 1);
    // The window has no child widget yet when the cartel appears, and Arial is already among the
    // substitutes.
    EXPECT_EQ(espia.controlesAlMostrar, 0);
    EXPECT_TRUE(espia.sustitutos.contains(QStringLiteral("Arial"), Qt::CaseInsensitive)) << espia.sustitutos.join(u',').toStdString();

    // A window built the plain way and prepared must match the loaded one in title, size, child
    // count, bar style and number of text fields.
    FrmValdrix comun;
    comun.Preparar();
    EXPECT_EQ(arranque.windowTitle(), comun.windowTitle());
    EXPECT_EQ(arranque.size(), comun.size());
    EXPECT_EQ(arranque.findChildren<QWidget *>().size(), comun.findChildren<QWidget *>().size());
    ASSERT_NE(arranque.TBarRep1(), nullptr);
    EXPECT_EQ(arranque.TBarRep1()->Estilo(), comun.TBarRep1()->Estilo());
    EXPECT_EQ(arranque.TxtFields().size(), comun.TxtFields().size());
    arranque.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&arranque));
    captura(&arranque, QStringLiteral("valdrix_arranque"));
}

TEST_F(VentanaCheques, EstadoGuardadoAlCerrarConEscVuelveAlAbrir)
{
    // Kind 2, conciliation 3 and a balance date are the state to keep.
    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(ventana->OptConciliado(3), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("FechaHastaS", QStringLiteral("31/12/2024"));
    enfocar("FechaHastaS");
    // Esc in a box ends the program by throwing ui::FinDelPrograma, with exit code 0 recorded. The
    // state is saved on the way out, as the reopened window shows.
    EXPECT_THROW(QTest::keyClick(caja("FechaHastaS"), Qt::Key_Escape), ui::FinDelPrograma);
    EXPECT_EQ(operador.finesDelPrograma(), QList<int>{0});
    EXPECT_FALSE(ventana->isVisible());

    // abrir builds a new window, which restores the three settings and shows the frames of kind 2.
    ventana = abrir();
    EXPECT_TRUE(ventana->OptTipo(2)->isChecked());
    EXPECT_TRUE(ventana->OptConciliado(3)->isChecked());
    EXPECT_EQ(caja("FechaHastaS")->text(), QStringLiteral("31/12/2024"));
    EXPECT_TRUE(ventana->frmSaldos()->isVisible());
    EXPECT_FALSE(ventana->FrmCodBco()->isVisible());
}

TEST_F(VentanaCheques, EstiloDeLaBarraSegunElArchivoDeConfiguracion)
{
    // The ini section is named after the upper-cased user and database, followed by "Styles".
    const QString seccion = maker::Sistema().NombreUsuario().toUpper() + u'_' + empresa.dbName().toUpper() + QStringLiteral("Styles");
    EXPECT_EQ(ventana->TBarRep1()->Estilo(), 5); // no value: "4"
    // The bar's style is the stored number plus one: the default 4 gives 5, "2" gives 3, and
    // "abc", read as 0, gives 1.
    const struct {
        const char *valor;
        int estilo;
    } casos[] = {{"2", 3}, {"abc", 1}};
    for (const auto &c : casos) {
        QFile ini(ruta("tz418vk.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Opening with WriteOnly truncates the file, so each case leaves only its own value; the
        // window is reopened to read it.
        ini.write(QStringLiteral("[%1]\r\nStyles=%2\r\n").arg(seccion, QString::fromLatin1(c.valor)).toLatin1());
        ini.close();
        ventana = abrir();
        EXPECT_EQ(ventana->TBarRep1()->Estilo(), c.estilo) << c.valor;
    }
}

TEST_F(VentanaCheques, EnterPasaALaCajaSiguienteYLosColoresDeFoco)
{
    ColorFondoFoco = 0x00C0FFFF;
    ColorLetraFoco = 0x00800000;
    ventana = abrir();
    enfocar("FechaDesde");
    EXPECT_EQ(caja("FechaDesde")->palette().color(QPalette::Base), ui::colorVb(0x00C0FFFF));
    EXPECT_EQ(caja("FechaDesde")->palette().color(QPalette::Text), ui::colorVb(0x00800000));
    const char *orden[] = {"FechaDesde", "FechaHasta", "FechaCarga", "FechaCargaH", "ClienteDesde", "ClienteHasta",
                           "DestinoDesde", "DestinoHasta", "BANCO", "Excluir01", "Excluir02", "Excluir03", "Unegocio"};
    // The loop stops before the last box, so no Enter is sent from Unegocio and the focus stays
    // there for the checks after it. Each Enter moves the focus on and returns the box just left
    // to white and black.
    for (size_t i = 0; i + 1 < std::size(orden); ++i) {
        ASSERT_EQ(ventana->focusWidget(), caja(orden[i])) << orden[i];
        QTest::keyClick(caja(orden[i]), Qt::Key_Return);
        EXPECT_EQ(caja(orden[i])->palette().color(QPalette::Base), QColor(Qt::white)) << orden[i];
        EXPECT_EQ(caja(orden[i])->palette().color(QPalette::Text), QColor(Qt::black)) << orden[i];
    }
    EXPECT_EQ(ventana->focusWidget(), caja("Unegocio"));
    EXPECT_EQ(ventana->CajaActiva(), caja("Unegocio"));
    // Unegocio is the active box, and IndiceCajaActiva reports it as 13.
    EXPECT_EQ(ventana->IndiceCajaActiva(), 13);
    // F2, F3, F4, F6 and F10 have no item on this bar.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_F10})
        QTest::keyClick(caja("Unegocio"), k);
    // None of the function keys without a bar item closes the window.
    EXPECT_TRUE(ventana->isVisible());
}

// The focus colours are what the box shows, not only what its palette says.
TEST_F(VentanaCheques, LaCajaConFocoSeVeConLosColoresDeFoco)
{
    ColorFondoFoco = 0x00C0FFFF;
    ColorLetraFoco = 0x00800000;
    ventana = abrir();
    // Lets pending paints finish, grabs the box, and samples one pixel six from the right edge at
    // half height as its background.
    const auto fondo = [this](const char *campo) {
        QApplication::processEvents();
        const QImage imagen = caja(campo)->grab().toImage();
        return QColor::fromRgb(imagen.pixel(imagen.width() - 6, imagen.height() / 2));
    };
    enfocar("FechaDesde");
    EXPECT_EQ(fondo("FechaDesde"), ui::colorVb(0x00C0FFFF));
    EXPECT_EQ(fondo("FechaHasta"), QColor(Qt::white));
    // Enter moves the focus colours to FechaHasta and leaves FechaDesde white.
    QTest::keyClick(caja("FechaDesde"), Qt::Key_Return);
    EXPECT_EQ(fondo("FechaDesde"), QColor(Qt::white));
    EXPECT_EQ(fondo("FechaHasta"), ui::colorVb(0x00C0FFFF));
}

// Each of the five styles: every caption of the window stands out from what lies behind it,
// the kind options over the bar's band as much as the labels on the window.
TEST_F(VentanaCheques, LosTextosSeLeenEnCadaEstilo)
{
    const QString seccion = maker::Sistema().NombreUsuario().toUpper() + u'_' + empresa.dbName().toUpper() + QStringLiteral("Styles");
    // Each style is written to the ini file and the window is reopened to take it.
    for (int estilo = 0; estilo < 5; ++estilo) {
        {
            QFile ini(ruta("tz418vk.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[%1]\r\nStyles=%2\r\n").arg(seccion).arg(estilo).toLatin1());
        }
        ventana = abrir();
        QApplication::processEvents();
        capturaDePantalla(ventana.get(), QStringLiteral("FrmValdrix_estilo_%1").arg(estilo));
        const QImage imagen = ventana->grab().toImage();
        int vistos = 0;
        for (QRadioButton *b : ventana->findChildren<QRadioButton *>()) {
            // Hidden or captionless options have nothing to measure.
            if (!b->isVisibleTo(ventana.get()) || b->text().isEmpty())
                continue;
            QStyleOptionButton opcion;
            opcion.initFrom(b);
            opcion.text = b->text();
            // The caption's rectangle comes from the style for a button with this text, and is
            // then mapped into the window's image.
            const QRect texto = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opcion, b);
            const QRect zona(b->mapTo(ventana.get(), texto.topLeft()), texto.size());
            // Areas outside the grabbed image, such as the grid section below the client area, are
            // skipped.
            if (!imagen.rect().contains(zona))
                continue;
            // The contrast of the caption against what lies behind it must reach 4.5.
            EXPECT_GE(contrasteDelTexto(imagen, zona), 4.5) << "style " << estilo << ": " << b->text().toStdString();
            ++vistos;
        }
        for (QLabel *l : ventana->findChildren<QLabel *>()) {
            // Disabled labels are left out, along with hidden or blank ones.
            if (!l->isVisibleTo(ventana.get()) || l->text().trimmed().isEmpty() || !l->isEnabled())
                continue;
            const QRect zona(l->mapTo(ventana.get(), QPoint(0, 0)), l->size());
            if (!imagen.rect().contains(zona))
                continue;
            EXPECT_GE(contrasteDelTexto(imagen, zona), 4.5) << "style " << estilo << ": " << l->text().toStdString();
            ++vistos;
        }
        // More than ten captions per style must have been measured, so skipped areas cannot make
        // the loop pass with nothing checked.
        EXPECT_GT(vistos, 10);
    }
}

// For each lookup box, F5 opens Lib_FrmCons3 on the table or condition listed. The script takes
// the first row and accepts it; the box must then hold the returned value, with the focus on the
// next box.
TEST_F(VentanaCheques, F5AbreLaConsultaDeCadaCajaYEscribeLaEleccion)
{
    const struct {
        const char *campo;
        const char *siguiente;
        const char *tabla;
    } casos[] = {{"ClienteDesde", "ClienteHasta", "VT_CLIENTES"},
                 {"DestinoHasta", "BANCO", "MA_CUENTAS"},
                 {"Excluir02", "Excluir03", "MA_CUENTAS"},
                 {"BANCO", "Excluir01", "MEDIODEPAGO = 'CH' AND TIPOVISTA = 'BC'"},
                 {"Unegocio", "FechaHastaS", "V_TA_UNIDADNEGOCIO"}};
    for (const auto &c : casos) {
        QString elegido;
        QStringList codigos;
        operador.siguienteVentana([&](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(v->Sql.contains(QString::fromLatin1(c.tabla), Qt::CaseInsensitive)) << v->Sql.toStdString();
            for (int i = 0; i < v->lista()->topLevelItemCount(); ++i)
                codigos << v->lista()->topLevelItem(i)->text(0).trimmed();
            v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
            v->lista()->topLevelItem(0)->setSelected(true);
            v->CmdAceptar_Click();
            elegido = v->ValorDevuelto;
        });
        // The Unegocio case picks kind 2, because its next box, FechaHastaS, is used with the
        // balance; the other cases use kind 0.
        QTest::mouseClick(ventana->OptTipo(c.siguiente == QByteArray("FechaHastaS") ? 2 : 0), Qt::LeftButton, {}, QPoint(6, 8));
        enfocar(c.campo);
        QTest::keyClick(caja(c.campo), Qt::Key_F5);
        EXPECT_FALSE(elegido.isEmpty()) << c.campo;
        EXPECT_EQ(caja(c.campo)->text(), elegido) << c.campo;
        EXPECT_EQ(ventana->focusWidget(), caja(c.siguiente)) << c.campo;
        if (QByteArray(c.campo) == "BANCO") {
            codigos.sort();
            // The bank lookup lists only accounts 1101 and 1102.
            EXPECT_EQ(codigos, (QStringList{QStringLiteral("1101"), QStringLiteral("1102")}));
        }
    }
}

TEST_F(VentanaCheques, F5EnFechaAbreElCalendario)
{
    enfocar("FechaCarga");
    operador.siguienteVentana([](QWidget *w) {
        auto *d = qobject_cast<ui::DialogoFecha *>(w);
        ASSERT_NE(d, nullptr);
        // The picked day, 7 March 2025, is written as "07/03/2025", and the focus moves on to
        // FechaCargaH.
        d->setFecha(QDate(2025, 3, 7));
        d->accept();
    });
    QTest::keyClick(caja("FechaCarga"), Qt::Key_F5);
    EXPECT_EQ(caja("FechaCarga")->text(), QStringLiteral("07/03/2025"));
    EXPECT_EQ(ventana->focusWidget(), caja("FechaCargaH"));
}

// On an Argentine desktop a day typed with a two-digit year or picked in the calendar is read
// back as that day: the picker writes the year whole, so a day from 2030 on is not 1930.
TEST_F(VentanaCheques, ElVencimientoEscritoOElegidoEsElMismoDia)
{
    // Resets the regional settings when the test leaves, whatever its outcome.
    const auto restaurar = qScopeGuard([] { vb::setRegional({}); });
    vb::setRegional(RegionalDeLocale(QLocale(QStringLiteral("es_AR"))));
    // Sets four due dates so that each limit splits them: 2026-12-14 takes 0001-10000001 but not
    // 0001-10000002, and 2030-12-14 takes 10000003 but not A-1-2.
    empresa.ejecutar(QStringLiteral(
        "UPDATE MV_CHEQUESTERCEROS SET VENCIMIENTO = CASE NROCOMPROBANTEBANCARIO WHEN '0001-10000001' THEN '2026-12-14' "
        "WHEN '0001-10000002' THEN '2026-12-15' WHEN '10000003' THEN '2030-12-14' ELSE '2030-12-15' END "
        "WHERE NROCOMPROBANTEBANCARIO IN ('0001-10000001', '0001-10000002', '10000003', 'A-1-2')"));
    const struct {
        const char *escrito; // typed, or empty to pick `elegido`
        QDate elegido;
        const char *enCaja;
        const char *hasta;
    } casos[] = {
        {"14/12/26", {}, "14/12/26", "2026-12-14"},
        {"", QDate(2026, 12, 14), "14/12/2026", "2026-12-14"},
        {"", QDate(2030, 12, 14), "14/12/2030", "2030-12-14"},
    };
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.enCaja);
        // An empty escrito clears the box before the date is picked.
        escribir("FechaHasta", QString::fromLatin1(c.escrito));
        if (c.elegido.isValid()) {
            enfocar("FechaHasta");
            operador.siguienteVentana([&](QWidget *w) {
                auto *d = qobject_cast<ui::DialogoFecha *>(w);
                ASSERT_NE(d, nullptr);
                d->setFecha(c.elegido);
                captura(w, QStringLiteral("valdrix_calendario_vencimiento"));
                d->accept();
            });
            QTest::keyClick(caja("FechaHasta"), Qt::Key_F5);
            captura(ventana.get(), QStringLiteral("valdrix_vencimiento_elegido"));
        }
        EXPECT_EQ(caja("FechaHasta")->text(), QString::fromLatin1(c.enCaja));
        // The run must select exactly the cheques due on or before the day the box stands for, so
        // "14/12/26" counts as 2026.
        correrAPdf(ruta("vencimiento.pdf"));
        const QSet<QString> esperados = consulta(
            QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESTERCEROS WHERE VENCIMIENTO <= '%1'")
                .arg(QString::fromLatin1(c.hasta)));
        // A non-empty set keeps the comparison from passing on two empty results.
        ASSERT_FALSE(esperados.isEmpty());
        EXPECT_EQ(numeros(), esperados);
    }
}

TEST_F(VentanaCheques, ConsultaCanceladaDejaLaCajaYElFoco)
{
    escribir("DestinoDesde", QStringLiteral("21"));
    enfocar("DestinoDesde");
    // The lookup is rejected straight away.
    operador.siguienteVentana([](QWidget *w) { static_cast<Lib_FrmCons3 *>(w)->reject(); });
    QTest::keyClick(caja("DestinoDesde"), Qt::Key_F5);
    // A cancelled lookup leaves "21" in the box and the focus where it was.
    EXPECT_EQ(caja("DestinoDesde")->text(), QStringLiteral("21"));
    EXPECT_EQ(ventana->focusWidget(), caja("DestinoDesde"));
}

TEST_F(VentanaCheques, ConsultarDeLaBarraBuscaEnLaUltimaCaja)
{
    enfocar("ClienteHasta");
    // Moving the focus to an option does not change CajaActiva, which stays on the last text box.
    ventana->OptOrden(1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ventana->CajaActiva(), caja("ClienteHasta"));
    QString sql;
    operador.siguienteVentana([&](QWidget *w) {
        auto *v = static_cast<Lib_FrmCons3 *>(w);
        sql = v->Sql;
        captura(w, QStringLiteral("valdrix_consulta_clientes"));
        v->reject();
    });
    clickBarra("CONSULTAR");
    EXPECT_TRUE(sql.contains(QStringLiteral("VT_CLIENTES"))) << sql.toStdString();
}

TEST_F(VentanaCheques, ClienteConConsultaLikeUsaElTextoDeLaCaja)
{
    // With USACONSULTALIKE set to 'si', the lookup filters on the box's text.
    empresa.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'si' WHERE Clave = 'USACONSULTALIKE'"));
    escribir("ClienteDesde", QStringLiteral("o'h"));
    enfocar("ClienteDesde");
    QString sql;
    QString elegido;
    operador.siguienteVentana([&](QWidget *w) {
        auto *v = static_cast<Lib_FrmCons3 *>(w);
        sql = v->Sql;
        v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
        v->lista()->topLevelItem(0)->setSelected(true);
        v->CmdAceptar_Click();
        elegido = v->ValorDevuelto;
    });
    QTest::keyClick(caja("ClienteDesde"), Qt::Key_F5);
    // The typed o'h is wrapped in % and its quote is doubled inside the SQL literal.
    EXPECT_TRUE(sql.contains(QStringLiteral("LIKE '%o''h%'"), Qt::CaseInsensitive)) << sql.toStdString();
    // The chosen code comes padded, so it is compared trimmed, and the box takes it as returned.
    EXPECT_EQ(elegido.trimmed(), QStringLiteral("101"));
    EXPECT_EQ(caja("ClienteDesde")->text(), elegido);
    EXPECT_EQ(ventana->focusWidget(), caja("ClienteHasta"));
}

TEST_F(VentanaCheques, LaBarraEligeElDestino)
{
    // PANTALLA: the preview window.
    QString clase;
    operador.siguienteVentana([&](QWidget *w) {
        clase = QString::fromLatin1(w->metaObject()->className());
        w->resize(1100, 800);
        captura(w, QStringLiteral("valdrix_vista_previa"));
    });
    clickBarra("PANTALLA");
    // PANTALLA sets the window destination and shows report::VistaPrevia.
    EXPECT_EQ(gReporte.Destino(), Reporte::DestinoVentana);
    EXPECT_EQ(clase, QStringLiteral("report::VistaPrevia"));

    // Mensaje with own cheques: the report file is written, nothing is handed on.
    clickBarra("COMPARTIR");
    EXPECT_EQ(gReporte.Destino(), Reporte::DestinoArchivo);
    EXPECT_TRUE(ArchivoReporteMail.endsWith(QStringLiteral(".RPT"))) << ArchivoReporteMail.toStdString();
    EXPECT_TRUE(QFile::exists(ArchivoReporteMail));
    EXPECT_TRUE(envios.isEmpty());

    // Mensaje with the balance: handed to the sending window with its one attachment.
    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    // The balance at a date is handed to the sending window once, with the written file attached,
    // the window title as subject and MostrarAntes set.
    escribir("FechaHastaS", QStringLiteral("31/12/2024"));
    clickBarra("COMPARTIR");
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].archAdjunto, ArchivoReporteMail);
    EXPECT_TRUE(QFile::exists(envios[0].archAdjunto));
    EXPECT_EQ(envios[0].Asunto, QStringLiteral("Reporte de Cheques..."));
    EXPECT_TRUE(envios[0].MostrarAntes);

    // PANTALLA after it: to the screen, nothing handed on.
    operador.siguienteVentana([](QWidget *) {});
    // Going back to PANTALLA adds no send.
    clickBarra("PANTALLA");
    EXPECT_EQ(envios.size(), 1);

    // IMPRESORA sets the printer destination; a run the printer refuses reaches the error dialog.
    gReporte.setImpresoraNombre(QStringLiteral("Impresora que no existe"));
    // Abort is queued as the answer to that error dialog.
    operador.responder(ui::vbAbort);
    clickBarra("IMPRESORA");
    EXPECT_EQ(gReporte.Destino(), Reporte::DestinoImpresora);
    ASSERT_FALSE(operador.avisos().isEmpty());
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("UtilNet1_click"));
}

TEST_F(VentanaCheques, UnaCorridaFallidaNoSeEntregaYReintentaAlPedirlo)
{
    gReporte.setCarpetaReportes(empresa.folder()); // no templates here
    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    // Retry runs the report again and it fails the same way; Abort then stops. That gives two
    // notices, the first naming the missing template.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    clickBarra("COMPARTIR");
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QStringLiteral("No se encuentra el reporte"))) << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(envios.isEmpty());
    // A failed run leaves no file for the mail and sends nothing.
    EXPECT_FALSE(QFile::exists(ArchivoReporteMail));
}

TEST_F(VentanaCheques, ChequesRecibidosAPdfPorFechaYCliente)
{
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("FechaDesde", QStringLiteral("01/02/2025"));
    escribir("FechaHasta", QStringLiteral("31/03/2025"));
    // The client codes are typed padded, as they are stored.
    escribir("ClienteDesde", QStringLiteral("   102"));
    escribir("ClienteHasta", QStringLiteral("   104"));
    const QString pdf = ruta("recibidos.pdf");
    correrAPdf(pdf);
    const QSet<QString> esperados = consulta(QStringLiteral(
        "SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESTERCEROS WHERE VENCIMIENTO BETWEEN '2025-02-01' AND '2025-03-31' "
        "AND CUENTAORIGEN IN ('   102', '   103', '   104')"));
    // Pins the five cheques of the range, so the set compared below is known.
    EXPECT_EQ(esperados, (QSet<QString>{"10000003", "0002-20000005", "0002-20000006", "0002-20000007", "0002-21000008"}));
    EXPECT_EQ(numeros(), esperados);
    const QString texto = pdfATexto(pdf);
    // Each selected number appears in the PDF text, and the cheques outside the dates or the
    // clients do not.
    for (const QString &n : esperados)
        EXPECT_TRUE(texto.contains(n)) << n.toStdString();
    for (const char *fuera : {"0001-10000001", "A-1-2", "0002-21000007", "0003-32000009"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(fuera))) << fuera;
    EXPECT_TRUE(texto.contains(QStringLiteral("Comercial del Plata S.A."))) << texto.toStdString();
    // The header shows the due range as typed.
    EXPECT_TRUE(texto.contains(QStringLiteral("Fecha Vencimiento: 01/02/2025-31/03/2025"))) << texto.toStdString();
    // Received cheques run on the V_CHEQUESRECIBIDOS view.
    EXPECT_EQ(ventana->VistaReporte, QStringLiteral("V_CHEQUESRECIBIDOS"));
}

// A code chosen in the lookup comes right-aligned ("   102"), a typed one does not: both stand
// for the same stored code, in the check and in the run.
TEST_F(VentanaCheques, CodigosEscritosOElegidosDanLasMismasFilas)
{
    const struct {
        const char *campoDesde;
        const char *desde;
        const char *campoHasta;
        const char *hasta;
        QString donde;
    } casos[] = {
        {"ClienteDesde", "   102", "ClienteHasta", "104", QStringLiteral("CUENTAORIGEN IN ('   102', '   103', '   104')")},
        {"ClienteDesde", "102", "ClienteHasta", "   104", QStringLiteral("CUENTAORIGEN IN ('   102', '   103', '   104')")},
        {"ClienteDesde", " 102 ", "ClienteHasta", "104", QStringLiteral("CUENTAORIGEN IN ('   102', '   103', '   104')")},
        {"DestinoDesde", "2002", "DestinoHasta", "  2002", QStringLiteral("CUENTA = '  2002'")},
        {"DestinoDesde", "1101", "DestinoHasta", "1102", QStringLiteral("CUENTA IN ('1101', '1102')")},
        // Trimmed, "99" would sort after "103" and the range would be refused as given backwards.
        {"ClienteDesde", "99", "ClienteHasta", "103", QStringLiteral("CUENTAORIGEN IN ('   101', '   102', '   103')")},
    };
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    for (const auto &c : casos) {
        // All boxes are emptied between cases, so no earlier range remains.
        for (QWidget *w : ventana->TxtFields())
            cheques::ponerTextoCaja(w, QString());
        escribir(c.campoDesde, QString::fromLatin1(c.desde));
        escribir(c.campoHasta, QString::fromLatin1(c.hasta));
        correrAPdf(ruta("rango.pdf"));
        // Padded or not, with spaces on both sides or on one, each pair selects the rows of its
        // stored codes; a range of a single account gives that one account.
        const QSet<QString> esperados = consulta(QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESTERCEROS WHERE ") + c.donde);
        ASSERT_FALSE(esperados.isEmpty()) << c.donde.toStdString();
        EXPECT_EQ(numeros(), esperados) << c.desde << " - " << c.hasta;
    }
}

// The company and the customers of the range reach the report's header as they are written,
// apostrophes included.
TEST_F(VentanaCheques, EmpresaYCuentasConApostrofosSeImprimenComoSon)
{
    // In the SQL literal, '''' stores '' and '' stores ', so the name kept is Almacén ''El Tano''
    // de O'Brien.
    empresa.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'Almacén ''''El Tano'''' de O''Brien' "
                                    "WHERE Clave = 'NOMBRE'"));
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("ClienteDesde", QStringLiteral("D''A"));
    escribir("ClienteHasta", QStringLiteral("D'Z'"));
    correrAPdf(ruta("recibidos.pdf"));
    const QStringList encabezado = gReporte.Documento().encabezado;
    // The header shows the stored name and the typed range "D''A-D'Z'" without doubling or
    // undoubling any quote.
    EXPECT_TRUE(encabezado.contains(QStringLiteral("Almacén ''El Tano'' de O'Brien"))) << encabezado.join(u'|').toStdString();
    EXPECT_TRUE(encabezado.contains(QStringLiteral("Fecha Vencimiento: - Fecha de Carga: - Cuenta: D''A-D'Z'")))
        << encabezado.join(u'|').toStdString();
}

TEST_F(VentanaCheques, ExclusionesBancoYConciliacionCambianLasFilas)
{
    const QString v = QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESPROPIOS WHERE ");
    // Conciliation 2 takes all rows, 0 the reconciled ones, 1 those without FechaConc, and 3 those
    // with TJ_Autorizo '1'. BANCO filters on CUENTA, and Excluir01 removes a destination account.
    const struct {
        const char *excluir;
        const char *banco;
        int conciliado;
        QString donde;
    } casos[] = {
        {"", "", 2, QStringLiteral("1 = 1")},
        {"", "", 0, QStringLiteral("FechaConc IS NOT NULL")},
        {"", "", 1, QStringLiteral("FechaConc IS NULL")},
        {"", "", 3, QStringLiteral("TJ_Autorizo = '1'")},
        {"", "1102", 2, QStringLiteral("CUENTA = '1102'")},
        {"  2002", "1101", 0, QStringLiteral("CUENTA = '1101' AND CUENTADESTINO <> '  2002' AND FechaConc IS NOT NULL")},
        // A quote in a typed account stays inside its literal.
        {"x') OR ('1'='1", "", 3, QStringLiteral("TJ_Autorizo = '1'")},
    };
    for (const auto &c : casos) {
        // Each case rewrites both boxes, so an empty value clears the earlier one.
        escribir("Excluir01", QString::fromUtf8(c.excluir));
        escribir("BANCO", QString::fromLatin1(c.banco));
        ventana->OptConciliado(c.conciliado)->setChecked(true);
        correrAPdf(ruta("propios.pdf"));
        EXPECT_EQ(numeros(), consulta(v + c.donde)) << c.donde.toStdString();
    }
    // Own cheques run on V_CHEQUESFIRMADOS.
    EXPECT_EQ(ventana->VistaReporte, QStringLiteral("V_CHEQUESFIRMADOS"));

    // The received cheques take neither the bank nor the conciliation, but the exclusions.
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("Excluir01", QStringLiteral("1101"));
    escribir("Excluir02", QStringLiteral("1102"));
    correrAPdf(ruta("recibidos.pdf"));
    // Here the exclusions apply to CUENTA and keep cheques with no account.
    EXPECT_EQ(numeros(), consulta(QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESTERCEROS "
                                                 "WHERE CUENTA IS NULL OR CUENTA NOT IN ('1101', '1102')")));
}

// A bank account stored right-aligned, typed or chosen: the same cheques.
TEST_F(VentanaCheques, BancoAlineadoALaDerechaEscritoOElegido)
{
    empresa.ejecutar(QStringLiteral("UPDATE MV_CHEQUESPROPIOS SET CUENTA = '  2002' WHERE TJ_Autorizo = '1'"));
    const QSet<QString> esperados =
        consulta(QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESPROPIOS WHERE CUENTA = '  2002'"));
    // The update gives ten own cheques the account '  2002'; each spelling must select exactly
    // those.
    ASSERT_EQ(esperados.size(), 10);
    for (const char *banco : {"2002", "  2002", " 2002 "}) {
        escribir("BANCO", QString::fromLatin1(banco));
        correrAPdf(ruta("propios.pdf"));
        EXPECT_EQ(numeros(), esperados) << banco;
    }
}

// Totals of nine and ten integer digits print whole and equal the sum of the cheques.
TEST_F(VentanaCheques, LosTotalesGrandesSeImprimenEnteros)
{
    // Each amount is 99999999.99 less its ID, so the total runs to ten or more integer digits.
    empresa.ejecutar(QStringLiteral("UPDATE MV_CHEQUESTERCEROS SET IMPORTE = 99999999.99 - ID"));
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    const QString pdf = ruta("grandes.pdf");
    correrAPdf(pdf);
    const QSet<QString> suma = consulta(QStringLiteral("SELECT printf('%.2f', SUM(IMPORTE)) FROM MV_CHEQUESTERCEROS"));
    ASSERT_EQ(suma.size(), 1);
    const QString total = vb::Format(vb::Importe::fromDouble(suma.begin()->toDouble()).toVariant(), QStringLiteral("#,##0.00"));
    EXPECT_GE(total.size(), QStringLiteral("1.000.000.000,00").size()) << total.toStdString();
    const QString texto = pdfATexto(pdf);
    const qsizetype rotulo = texto.indexOf(QStringLiteral("Total general"));
    ASSERT_GE(rotulo, 0) << texto.toStdString();
    // After "Total general", with whitespace collapsed, the PDF text must start with the whole
    // total followed by a space, so a cut figure fails.
    EXPECT_TRUE(texto.mid(rotulo).simplified().startsWith(QStringLiteral("Total general ") + total + u' '))
        << texto.mid(rotulo).toStdString();
}

TEST_F(VentanaCheques, SaldoDeTercerosAUnaFecha)
{
    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("FechaHastaS", QStringLiteral("31/12/2024"));
    // Excluir01 and BANCO are filled, yet the expected rows ignore them: the balance applies
    // neither filter.
    escribir("Excluir01", QStringLiteral("1101"));
    escribir("BANCO", QStringLiteral("1102"));
    const QString pdf = ruta("saldo.pdf");
    correrAPdf(pdf);
    // Only the cheques held that day: received by the date and not handed on by then.
    EXPECT_EQ(numeros(), consulta(QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM MV_CHEQUESTERCEROS WHERE FECHA <= "
                                                 "'2024-12-31' AND (FHEGRESO IS NULL OR FHEGRESO > '2024-12-31')")));
    // The balance is what was in the portfolio that day.
    EXPECT_EQ(consulta(QStringLiteral("SELECT printf('%.2f', SUM(IMPORTE)) FROM MV_CHEQUESTERCEROS WHERE FECHA <= "
                                      "'2024-12-31' AND (FHEGRESO IS NULL OR FHEGRESO > '2024-12-31')")),
              QSet<QString>{QStringLiteral("1047000.00")});
    const QString texto = pdfATexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo de Cheques de Terceros al 31/12/2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total general"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.047.000,00"))) << texto.toStdString();
    // The balance header has no due-date range, and the run keeps a single range.
    EXPECT_FALSE(texto.contains(QStringLiteral("Fecha Vencimiento:")));
    EXPECT_EQ(ventana->RangosReporte.size(), 1);
    EXPECT_EQ(ventana->VistaReporte, QStringLiteral("VT_CHEQUE_TERCERO_SALDO_FECHA"));
}

TEST_F(VentanaCheques, FiltrosInvalidosAvisanYNoCorren)
{
    // Covers an impossible date, a date range and a client range given backwards, and words in a
    // date box. Each must raise a notice containing its fragment and write no PDF.
    const struct {
        int tipo;
        const char *campo;
        const char *texto;
        const char *campo2;
        const char *texto2;
        const char *mensaje;
    } casos[] = {
        {1, "FechaDesde", "31/02/2025", "", "", "no es una fecha válida"},
        {0, "FechaCarga", "10/03/2025", "FechaCargaH", "01/03/2025", "posterior"},
        {1, "ClienteDesde", "   104", "ClienteHasta", "   102", "posterior"},
        {2, "FechaHastaS", "mañana", "", "", "no es una fecha válida"},
    };
    const QString pdf = ruta("no.pdf");
    for (const auto &c : casos) {
        // Boxes are emptied so that each case's text is the only filter.
        for (QWidget *w : ventana->TxtFields())
            cheques::ponerTextoCaja(w, QString());
        ventana->OptTipo(c.tipo)->setChecked(true);
        escribir(c.campo, QString::fromUtf8(c.texto));
        if (*c.campo2)
            escribir(c.campo2, QString::fromUtf8(c.texto2));
        // OK answers the notice.
        operador.responder(ui::vbOK);
        correrAPdf(pdf);
        ASSERT_FALSE(operador.avisos().isEmpty());
        EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Aviso al operador"));
        EXPECT_TRUE(operador.avisos().last().texto.contains(QString::fromUtf8(c.mensaje))) << operador.avisos().last().texto.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.campo;
    }
}

// The date boxes read the desktop's regional short date, the form the date picker writes: a date
// written otherwise is told with that order and separator, and one written so is taken.
TEST_F(VentanaCheques, UnaFechaMalEscritaNombraLaFormaRegional)
{
    const struct {
        QLocale locale;
        const char *forma;
        const char *rechazada;
        const char *tomada;
    } casos[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "mm/dd/aaaa", "13/12/2026", "12/13/2026"},
        {QLocale(QLocale::Spanish, QLocale::Argentina), "dd/mm/aaaa", "12/13/2026", "13/12/2026"},
        {QLocale(QLocale::German, QLocale::Germany), "dd.mm.aaaa", "12.13.2026", "13.12.2026"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "aaaa-mm-dd", "2026-13-12", "2026-12-13"},
    };
    const auto restaurar = qScopeGuard([] { vb::setRegional({}); });
    const QString pdf = ruta("saldo.pdf");
    ventana->OptTipo(2)->setChecked(true);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.locale.name().toStdString());
        vb::setRegional(RegionalDeLocale(c.locale));
        // Month 13 in the locale's order is refused, and the message names the expected form, e.g.
        // "dd.mm.aaaa" for German.
        escribir("FechaHastaS", QString::fromLatin1(c.rechazada));
        operador.responder(ui::vbOK);
        const auto antes = operador.avisos().size();
        correrAPdf(pdf);
        ASSERT_EQ(operador.avisos().size(), antes + 1);
        EXPECT_EQ(operador.avisos().last().texto,
                  QStringLiteral("\"%1\" no es una fecha válida en \"Saldo a una Fecha\". Escríbala como %2.")
                      .arg(QString::fromLatin1(c.rechazada), QString::fromLatin1(c.forma)));
        EXPECT_FALSE(QFile::exists(pdf));

        // The same day written in the locale's order runs without a new notice and writes the PDF.
        // The PDF is removed so the next case starts without it.
        escribir("FechaHastaS", QString::fromLatin1(c.tomada));
        correrAPdf(pdf);
        EXPECT_EQ(operador.avisos().size(), antes + 1);
        EXPECT_TRUE(QFile::remove(pdf));
    }
}

// A balance too large to be saved as a report file (here a picture wider than a saved report
// keeps) is refused with the ways this window offers, under the error dialog's title; Reintentar
// runs it again, and nothing is handed to the sending window.
TEST_F(VentanaCheques, UnSaldoDemasiadoGrandeParaGuardarloDiceComoVerlo)
{
    QTemporaryDir plantillas;
    // The balance template is copied to a temporary folder and given an [Imagen] section naming a
    // picture 8193 pixels wide.
    const QString plantilla = plantillas.filePath(QStringLiteral("RP_CHEQUESTERCEROSSALDOS.rpt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VALDRIX_REPORTES "/RP_CHEQUESTERCEROSSALDOS.rpt"), plantilla));
    QFile f(plantilla);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n[Imagen]\nNombre = Logo\nArchivo = ancha.png\n");
    f.close();
    QImage ancha(8193, 1, QImage::Format_Grayscale8);
    ancha.fill(0);
    ASSERT_TRUE(ancha.save(plantillas.filePath(QStringLiteral("ancha.png"))));
    gReporte.setCarpetaReportes(plantillas.path());

    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    // Retry runs into the same refusal and Abort stops, so the same message appears twice.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    clickBarra("COMPARTIR");
    ASSERT_EQ(operador.avisos().size(), 2);
    for (const auto &aviso : operador.avisos()) {
        EXPECT_EQ(aviso.texto, QStringLiteral("Ha ocurrido el Siguiente Error (20500) El reporte es demasiado grande para "
                                              "guardarlo como reporte. Véalo con Pantalla (desde la vista previa se guarda "
                                              "como PDF) o imprímalo."));
        EXPECT_EQ(aviso.titulo, QStringLiteral("UtilNet1_click"));
    }
    EXPECT_TRUE(envios.isEmpty());
    EXPECT_FALSE(QFile::exists(ArchivoReporteMail));
}

} // namespace

namespace {

TEST_F(VentanaCheques, SinVentanaDeEnvioElSaldoQuedaEnSuArchivoYSeDice)
{
    // Without a sending window, the balance is written and a notice names its file.
    FrmValdrix::FrmEnviar = nullptr;
    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    operador.responder(ui::vbOK);
    clickBarra("COMPARTIR");
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(ArchivoReporteMail)) << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(QFile::exists(ArchivoReporteMail));
}

// Mensaje where the temporary folder takes no private folder (or no file): the error dialog says
// why in the words of any file that cannot be made, nothing is handed to the sending window or
// left on the disk, and the window mails the balance once the folder is there.
TEST_F(VentanaCheques, UnMensajeSinCarpetaTemporalDiceElMotivo)
{
    const CasoCarpetaTemporal *caso = casoCarpetaTemporalEnCurso();
    // With no case in progress, the test hands its own name to porCadaCarpetaTemporal and returns;
    // the checks below run only once a case is set.
    if (!caso) {
        porCadaCarpetaTemporal("VentanaCheques.UnMensajeSinCarpetaTemporalDiceElMotivo");
        return;
    }
    QTest::mouseClick(ventana->OptTipo(2), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("FechaHastaS", QStringLiteral("31/12/2024"));
    operador.responder(ui::vbAbort);
    {
        // The temporary-folder condition holds only within this scope, for the first COMPARTIR.
        const EntornoCarpetaTemporal entorno(*caso);
        clickBarra("COMPARTIR");
    }
    ASSERT_EQ(operador.avisos().size(), 1) << operador.textos().join(u'\n').toStdString();
    const QString motivo = QString::fromUtf8(caso->motivo);
    // A case with a folder reports the folder that cannot be created, as enElDisco gives it; a
    // case without one reports the mail file that cannot be written.
    const QString esperado = caso->carpeta ? QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(enElDisco(caso->carpeta), motivo)
                                           : QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(ArchivoReporteMail, motivo);
    EXPECT_EQ(operador.avisos()[0].texto.toStdString(), (QStringLiteral("Ha ocurrido el Siguiente Error (20500) ") + esperado).toStdString());
    EXPECT_EQ(operador.avisos()[0].titulo.toStdString(), "UtilNet1_click");
    EXPECT_TRUE(envios.isEmpty());
    // The mail file may never have been named.
    EXPECT_TRUE(ArchivoReporteMail.isEmpty() || !QFile::exists(ArchivoReporteMail)) << ArchivoReporteMail.toStdString();

    // Outside the condition, the same click sends the balance with its file.
    clickBarra("COMPARTIR");
    ASSERT_EQ(envios.size(), 1);
    EXPECT_TRUE(QFile::exists(envios[0].archAdjunto));
}

TEST_F(VentanaCheques, CargarDatosLlenaLaGrillaConTercerosYCorreElReporteConLosOtros)
{
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    escribir("FechaDesde", QStringLiteral("01/02/2025"));
    // Loading fills the grid model of the section.
    ventana->CmdCargarDatos_Click();
    ModeloGrillaCheques *grilla = ventana->SeccionGrilla()->modelo();
    QStringList numeros;
    // Rows from 1 on with a number in column 5 are counted.
    for (int f = 1; f < grilla->Rows(); ++f)
        if (!grilla->TextMatrix(f, 5).isEmpty())
            numeros << grilla->TextMatrix(f, 5);
    // The grid lists the cheques in the portfolio and those handed over.
    EXPECT_EQ(numeros.size(), consulta(QStringLiteral("SELECT ID FROM MV_CHEQUESTERCEROS WHERE VENCIMIENTO >= '2025-02-01' AND ESTADO IN ('C', 'E')")).size());

    // Own cheques go to the destination the report object holds.
    QTest::mouseClick(ventana->OptTipo(0), Qt::LeftButton, {}, QPoint(6, 8));
    const QString pdf = ruta("cargar.pdf");
    // A file destination with the PDF type and this path makes the run readable as text.
    gReporte.setDestino(Reporte::DestinoArchivo);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), pdf);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(Reporte::kTipoPdf));
    ventana->CmdCargarDatos_Click();
    EXPECT_TRUE(pdfATexto(pdf).contains(QStringLiteral("Cheques Emitidos")));
}

} // namespace
