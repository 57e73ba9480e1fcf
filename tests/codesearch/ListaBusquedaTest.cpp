// Typing lists rows; the list, the keys and the pictures hand the chosen code to the host.
#include "CajaBusqueda.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Every list test starts connected.
class ListaBusqueda : public CajaBusqueda {
protected:
    void SetUp() override
    {
        CajaBusqueda::SetUp();
        abrir();
    }
    void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
};

TEST_F(ListaBusqueda, DosPalabrasBuscanLaPrimeraYDespuesLaSegunda)
{
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Bancos")));
    // "banco galicia" finds "Banco de Galicia": the words are matched in order with anything
    // between them. Buscar is emptied, while TextoIngresado keeps what was typed.
    teclear(QStringLiteral("banco galicia"));
    EXPECT_EQ(lineas(), QStringList{linea(QStringLiteral("Banco de Galicia"), QStringLiteral("007"))});
    EXPECT_FALSE(caja.LstBusqueda()->isHidden());
    EXPECT_TRUE(caja.Buscar.isEmpty());
    EXPECT_EQ(caja.TextoIngresado, QStringLiteral("banco galicia"));
}

TEST_F(ListaBusqueda, SoloBlancosListaTodoEnOrdenDeDescripcion)
{
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Bancos")));
    // A single blank lists all four banks, sorted by description; clearing the text empties the
    // list.
    teclear(QStringLiteral(" "));
    ASSERT_EQ(lineas().size(), 4);
    EXPECT_TRUE(lineas().first().startsWith(QStringLiteral("Banco de Galicia")));
    caja.TxtBusqueda()->clear();
    EXPECT_TRUE(lineas().isEmpty());
}

TEST_F(ListaBusqueda, UnApostrofeEncuentraSusFilasYLosComodinesSeBuscanTalCual)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  20', 'Rebaja 50%'),"
                                    " ('  21', 'Rebaja 500');"));
    ASSERT_TRUE(preparar(QStringLiteral("VT_CLIENTES")));
    // The apostrophe is doubled in the statement, so the search raises no error and finds
    // O'Higgins.
    teclear(QStringLiteral("o'hig"));
    EXPECT_EQ(lineas(), QStringList{linea(QStringLiteral("O'Higgins"), QStringLiteral("   101"))});
    // The same box is prepared again on another table, then its text is cleared.
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    caja.TxtBusqueda()->clear();
    // '%' is escaped, so "50%" finds "Rebaja 50%" but not "Rebaja 500".
    teclear(QStringLiteral("50%"));
    EXPECT_EQ(lineas(), QStringList{linea(QStringLiteral("Rebaja 50%"), QStringLiteral("  20"))});
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// Letters are found without regard to case, accented capitals too; an accent still counts.
TEST_F(ListaBusqueda, LasMayusculasAcentuadasSeEncuentranYElAcentoCuenta)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  40', 'CORRALÓN DEL SUR'),"
                                    " ('  41', 'DISTRIBUIDORA PEÑA'), ('  42', 'RETENIDO EN ADUANA ÑANDÚ'),"
                                    " ('  43', 'Corralon sin acento');"));
    const struct
    {
        const char *tecleado;
        QStringList esperadas;
    } casos[] = {
        {"corralón", {linea(QStringLiteral("CORRALÓN DEL SUR"), QStringLiteral("  40"))}},
        {"CORRALON", {linea(QStringLiteral("Corralon sin acento"), QStringLiteral("  43"))}},
        {"peña", {linea(QStringLiteral("DISTRIBUIDORA PEÑA"), QStringLiteral("  41"))}},
        {"retenido en aduana ñandú", {linea(QStringLiteral("RETENIDO EN ADUANA ÑANDÚ"), QStringLiteral("  42"))}},
        {"ñandu", {}},
    };
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        caja.TxtBusqueda()->clear();
        // The literals are UTF-8 bytes; their non-ASCII letters go through teclear's key-event
        // branch.
        teclear(QString::fromUtf8(caso.tecleado));
        EXPECT_EQ(lineas(), caso.esperadas);
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(ListaBusqueda, LosClientesSeLimitanAlVendedorDelUsuario)
{
    caja.Usuario = QStringLiteral("OPERADOR");
    ASSERT_TRUE(preparar(QStringLiteral("VT_CLIENTES")));
    // OPERADOR's salesperson adds IDVENDEDOR = '1' to the filter for customers still active, which
    // leaves two customers.
    EXPECT_EQ(caja.FiltroAdicional(), QStringLiteral("and Dada_De_Baja = 0 and IDVENDEDOR = '1'"));
    teclear(QStringLiteral(" "));
    EXPECT_EQ(lineas().size(), 2);
}

// Without the salesperson's filter the search would show every customer: it shows none.
TEST_F(ListaBusqueda, SiNoSePuedeLeerElVendedorNoHayBusquedaDeClientes)
{
    // Renaming the table makes reading the salesperson fail, so preparar returns false and typing
    // lists nothing.
    empresa.ejecutar(QStringLiteral("ALTER TABLE TA_USUARIOS RENAME TO TA_USUARIOS_VIEJA;"));
    caja.Usuario = QStringLiteral("OPERADOR");
    EXPECT_FALSE(preparar(QStringLiteral("VT_CLIENTES")));
    teclear(QStringLiteral(" "));
    EXPECT_TRUE(lineas().isEmpty());
}

TEST_F(ListaBusqueda, ElTextoDelAnfitrionBuscaAntesDeVolver)
{
    // The host's text is trimmed into the text box and searched while preparar runs.
    caja.Buscar = QStringLiteral("  tarugo ");
    ASSERT_TRUE(preparar(QStringLiteral("V_MA_ARTICULOS")));
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("tarugo"));
    EXPECT_EQ(lineas(), QStringList{linea(QStringLiteral("Tarugo plástico 8 mm"), QStringLiteral("TAR-0002"))});
}

TEST_F(ListaBusqueda, LaListaDePreciosBuscaArticulosDeEsaLista)
{
    // Price list "2" limits the rows to articles in that list, so "tor" finds only TOR-0001.
    caja.idLista = QStringLiteral("2");
    ASSERT_TRUE(preparar(QStringLiteral("V_MA_ARTICULOS")));
    teclear(QStringLiteral("tor"));
    EXPECT_EQ(lineas(), QStringList{linea(QStringLiteral("Tornillo autoperforante 8x1"), QStringLiteral("TOR-0001"))});
}

TEST_F(ListaBusqueda, AbajoYEnterEntreganElCodigoDeLaLinea)
{
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Bancos")));
    teclear(QStringLiteral("macro"));
    // Down moves to row 0 and copies its description into the text without searching again: one
    // line remains. Return on the list hands over the code "285", not the description.
    tecla(caja.TxtBusqueda(), Qt::Key_Down);
    EXPECT_EQ(caja.LstBusqueda()->currentRow(), 0);
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("Banco Macro"));
    EXPECT_EQ(lineas().size(), 1);
    tecla(caja.LstBusqueda(), Qt::Key_Return);
    EXPECT_EQ(codigos, QStringList{QStringLiteral("285")});
}

TEST_F(ListaBusqueda, DobleClicYAceptarEntreganLaLineaYLimpiarUnCodigoVacio)
{
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Bancos")));
    teclear(QStringLiteral("santander"));
    QListWidgetItem *item = caja.LstBusqueda()->item(0);
    const QPoint punto = caja.LstBusqueda()->visualItemRect(item).center();
    // The press makes the item current before the double-click. The double-click copies the
    // description and hands over "072". IMGOK hands it over again, and ImgX hands over an empty
    // code and clears both the list and the text.
    QTest::mousePress(caja.LstBusqueda()->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(caja.LstBusqueda()->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("Banco Santander"));
    clic(caja.IMGOK());
    clic(caja.ImgX());
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("072"), QStringLiteral("072"), QString()}));
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(caja.TxtBusqueda()->text().isEmpty());
}

TEST_F(ListaBusqueda, EnterConLineasEntregaLoTecleadoYEscDosVecesVacio)
{
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Bancos")));
    teclear(QStringLiteral("galicia"));
    ASSERT_EQ(lineas().size(), 1);
    // Return while rows are listed hands over the typed text. After that Return and one Escape,
    // three codes are recorded: "galicia" and two empty ones.
    tecla(caja.TxtBusqueda(), Qt::Key_Return);
    tecla(caja.TxtBusqueda(), Qt::Key_Escape);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("galicia"), QString(), QString()}));
    teclear(QStringLiteral("nac"));
    caja.LstBusqueda()->setFocus();
    // Escape in the list adds one more code, for four in all.
    tecla(caja.LstBusqueda(), Qt::Key_Escape);
    EXPECT_EQ(codigos.size(), 4);
}

TEST_F(ListaBusqueda, UnCodigoLargoVuelveEntero)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES "
                                    "('7791234567890-CAJA12', 'Caja de doce');"));
    // The box is prepared on MA_ARTICULOS and then pointed at the view; the 20-character code
    // comes back whole.
    ASSERT_TRUE(preparar(QStringLiteral("MA_ARTICULOS")));
    caja.setTabla(QStringLiteral("V_MA_ARTICULOS"));
    teclear(QStringLiteral("caja de"));
    tecla(caja.TxtBusqueda(), Qt::Key_Down);
    tecla(caja.LstBusqueda(), Qt::Key_Return);
    EXPECT_EQ(codigos, QStringList{QStringLiteral("7791234567890-CAJA12")});
}

TEST_F(ListaBusqueda, RetrocesoEnLaListaAcortaElTextoYBuscaDeNuevo)
{
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Bancos")));
    // "macx" lists nothing; Backspace in the list drops the 'x', and "mac" finds one bank.
    teclear(QStringLiteral("macx"));
    EXPECT_TRUE(lineas().isEmpty());
    caja.LstBusqueda()->setFocus();
    tecla(caja.LstBusqueda(), Qt::Key_Backspace);
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("mac"));
    EXPECT_EQ(lineas().size(), 1);
}

} // namespace

namespace {

TEST_F(ListaBusqueda, UnNombreDesconocidoNoEstaDisponiblePeroQuedaPreparado)
{
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    // The image is visible for ADMIN on TA_ESTADOS. It is hidden after the unknown name, which
    // still sets the text box's length limit to 50.
    EXPECT_FALSE(caja.imgMas()->isHidden());
    EXPECT_FALSE(preparar(QStringLiteral("NO_EXISTE")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
    EXPECT_EQ(caja.TxtBusqueda()->maxLength(), 50);
    // With no user, the customer filter has no salesperson part.
    caja.Usuario.clear();
    ASSERT_TRUE(preparar(QStringLiteral("VT_CLIENTES")));
    EXPECT_EQ(caja.FiltroAdicional(), QStringLiteral("and Dada_De_Baja = 0"));
}

TEST_F(ListaBusqueda, EscEnUnaListaDelMesTambienEntregaVacio)
{
    // FECHA is prepared without opening the connection, and Escape on the month combo hands over
    // one empty code.
    QString tb = QStringLiteral("FECHA");
    ASSERT_TRUE(caja.BusquedaDisponible(tb));
    tecla(caja.CmbMes(), Qt::Key_Escape);
    EXPECT_EQ(codigos, QStringList{QString()});
}

} // namespace
