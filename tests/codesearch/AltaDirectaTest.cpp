// The direct add: rights, the question on Enter, the new code, and the motive's input rows.
#include "CajaBusqueda.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QLabel>

namespace {

// Each test starts with the box already opened in SetUp; tests then call preparar with a table
// name before typing.
class AltaDirecta : public CajaBusqueda {
protected:
    void SetUp() override
    {
        CajaBusqueda::SetUp();
        abrir();
    }

    // Rows of a query on the company database, each row's columns joined with "|".
    QStringList filas(const QString &sql)
    {
        ado::Connection cnn;
        EXPECT_TRUE(cnn.Open(cadena(empresa.dbName())));
        ado::Recordset rs;
        EXPECT_TRUE(rs.Open(sql, cnn)) << sql.toStdString();
        QStringList r;
        // The State check ends the loop at once when the recordset is not open, as after a failed
        // Open.
        while (rs.State() == ado::adStateOpen && !rs.Eof()) {
            QStringList c;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                c << rs.Fields()[i].Value().toString();
            r << c.join(u'|');
            rs.MoveNext();
        }
        return r;
    }

    void darDeAlta(const QString &texto)
    {
        teclear(texto);
        // The Yes answer is queued before Enter because the question is asked while Enter is being
        // handled.
        operador.responder(ui::vbYes);
        tecla(caja.TxtBusqueda(), Qt::Key_Return);
    }
};

TEST_F(AltaDirecta, LosDerechosDecidenSiSeOfreceElAlta)
{
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    // ADMIN is offered the add, shown by the visible plus image; OPERADOR is not.
    EXPECT_FALSE(caja.imgMas()->isHidden());
    caja.Usuario = QStringLiteral("OPERADOR");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
    // a table outside the list, and a listed one whose set-up knew no columns
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("VT_CLIENTES")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
    EXPECT_FALSE(preparar(QStringLiteral("V_TA_STATUS")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
}

// A box without its own user answers to the logged-in user; with nobody logged in, no add.
TEST_F(AltaDirecta, SinUsuarioMandaElUsuarioDeLaSesion)
{
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
    UsuarioActual = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    EXPECT_FALSE(caja.imgMas()->isHidden());
    UsuarioActual = QStringLiteral("OPERADOR");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
}

TEST_F(AltaDirecta, SiFallaLaConsultaDeDerechosNoSeOfrece)
{
    // Renaming TA_TAREAS, where the rights rows live, makes the rights query fail; the box still
    // prepares but offers no add.
    empresa.ejecutar(QStringLiteral("ALTER TABLE TA_TAREAS RENAME TO TA_TAREAS_VIEJA;"));
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    EXPECT_TRUE(caja.imgMas()->isHidden());
}

TEST_F(AltaDirecta, EnterConUnaDescripcionNuevaPreguntaYDaElTrece)
{
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    darDeAlta(QStringLiteral("Suspendido, O'Neil"));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("ESTADOS\r\nDesea dar de alta un registro nuevo?"));
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("13")});
    // The new code is stored padded to four characters, "  13", and reported trimmed as "13"; the
    // comma and apostrophe are dropped from the saved description.
    EXPECT_EQ(caja.TxtBusqueda()->text(), QStringLiteral("  13"));
    EXPECT_EQ(filas(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_ESTADOS WHERE CODIGO = '  13'")),
              QStringList{QStringLiteral("  13|Suspendido ONeil")});
}

TEST_F(AltaDirecta, CuatroLetrasSonUnCodigoYNoHayPregunta)
{
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    // Four characters are taken as a code: no question is asked and nothing is written.
    teclear(QStringLiteral("ABCD"));
    tecla(caja.TxtBusqueda(), Qt::Key_Return);
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_EQ(codigos, QStringList{QStringLiteral("ABCD")});
    teclear(QStringLiteral("E"));
    // A fifth character makes the text a description; answering No reports "ABCDE" as typed, and
    // the count stays at its seeded 3.
    operador.responder(ui::vbNo);
    tecla(caja.TxtBusqueda(), Qt::Key_Return);
    EXPECT_EQ(codigos.last(), QStringLiteral("ABCDE"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM TA_ESTADOS")), QStringList{QStringLiteral("3")});
}

TEST_F(AltaDirecta, UnaDescripcionQueYaExisteNoSeGraba)
{
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    // The stored text has more blanks than the typed one, yet the two count as the same, so blanks
    // around the text are ignored.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS VALUES ('  30', '  Reservado  ');"));
    caja.TxtBusqueda()->setText(QStringLiteral(" Reservado "));
    operador.aceptarAvisos();
    // Clicking the plus image starts the add without Enter.
    caja.imgMas_Click();
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"));
    EXPECT_TRUE(codigos.isEmpty());
    // Four rows are the three seeded ones plus the one inserted above; nothing was added.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM TA_ESTADOS")), QStringList{QStringLiteral("4")});
}

// A description that differs only in letter case, accented capitals included, already exists; one
// that differs in an accent is new.
TEST_F(AltaDirecta, ElDetalleSeComparaSinMayusculasPeroConAcentos)
{
    caja.Usuario = QStringLiteral("ADMIN");
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_ESTADOS VALUES ('  30', 'RETENIDO EN ADUANA ÑANDÚ');"));
    const struct
    {
        const char *tecleado;
        bool existe;
    } casos[] = {{"retenido en aduana ñandú", true}, {"CERRADO", true}, {"  cerrado ", true},
                 {"retenido en aduana nandu", false}};
    // Three seeded rows plus the accented one inserted above; only the unaccented "nandu" case
    // adds a fifth.
    int filasEsperadas = 4;
    operador.aceptarAvisos();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        // The box is prepared again for each case so each one starts from a fresh state.
        ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
        const qsizetype avisosAntes = operador.avisos().size();
        codigos.clear();
        caja.TxtBusqueda()->setText(QString::fromUtf8(caso.tecleado));
        if (!caso.existe)
            ++filasEsperadas;
        caja.imgMas_Click();
        if (caso.existe) {
            ASSERT_EQ(operador.avisos().size(), avisosAntes + 1);
            EXPECT_EQ(operador.avisos().last().texto, QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"));
        } else {
            EXPECT_EQ(operador.avisos().size(), avisosAntes);
        }
        EXPECT_EQ(codigos.size(), caso.existe ? 0 : 1);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM TA_ESTADOS")), QStringList{QString::number(filasEsperadas)});
    }
}

// The highest code leaves out codes that begin with another digit; a computed code that is
// already taken is skipped.
TEST_F(AltaDirecta, ElCodigoNuevoEsElSiguienteLibre)
{
    // Following the rule above, " 999" gives 1000; 1000 and 1001 are taken and skipped, so the new
    // code is 1002.
    empresa.ejecutar(QStringLiteral("DELETE FROM TA_ESTADOS; INSERT INTO TA_ESTADOS VALUES (' 999', 'Nueve'),"
                                    " ('1000', 'Mil'), ('1001', 'Mil uno');"));
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("TA_ESTADOS")));
    darDeAlta(QStringLiteral("Siguiente"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("1002")});
}

TEST_F(AltaDirecta, UnaTablaVaciaEmpiezaEnUno)
{
    caja.Usuario = QStringLiteral("ADMIN");
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_Cpra_Vta")));
    darDeAlta(QStringLiteral("Contado"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("1")});
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Besides the padded code "   1", the add fills CantidadDias with 1, HabilitadoPara with VC
    // and the timestamp with today at midnight.
    EXPECT_EQ(filas(QStringLiteral("SELECT IDCOND_CPRA_VTA, CantidadDias, HabilitadoPara, FechaHora_Grabacion "
                                   "FROM V_TA_CPRA_VTA")),
              QStringList{QStringLiteral("   1|1|VC|") + hoy + QStringLiteral("T00:00:00.000")});
}

class MotivoVenta : public AltaDirecta {
protected:
    void SetUp() override
    {
        AltaDirecta::SetUp();
        // Motive 12 and a single input row for CondIva 3 form the template that a new motive's
        // input rows copy.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO V_TA_MOTIVOVTA VALUES ('  12', 'Venta mostrador');"
            "INSERT INTO V_TA_INPUT_VENTAS (IdMotivoVta, CondIva, Repuestos, V_DFI_CTAVTA, DFI_IVARI, V_DFI_IMPITC)"
            " VALUES ('  12', '   3', 'R1', '4101', '2101', NULL);"));
        caja.Usuario = QStringLiteral("ADMIN");
        ASSERT_TRUE(preparar(QStringLiteral("V_TA_MotivoVta")));
    }
};

TEST_F(MotivoVenta, UnMotivoNuevoRecibeOchoFilasDeImputacion)
{
    darDeAlta(QStringLiteral("Venta mayorista"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("13")});
    // The one template row becomes eight rows, CondIva 1 to 8, each copying the template's other
    // columns; the NULL stays empty.
    EXPECT_EQ(filas(QStringLiteral("SELECT CondIva, Repuestos, V_DFI_CTAVTA, DFI_IVARI, V_DFI_IMPITC FROM "
                                   "V_TA_INPUT_VENTAS WHERE IdMotivoVta = '  13' ORDER BY CondIva")),
              (QStringList{QStringLiteral("   1|R1|4101|2101|"), QStringLiteral("   2|R1|4101|2101|"),
                           QStringLiteral("   3|R1|4101|2101|"), QStringLiteral("   4|R1|4101|2101|"),
                           QStringLiteral("   5|R1|4101|2101|"), QStringLiteral("   6|R1|4101|2101|"),
                           QStringLiteral("   7|R1|4101|2101|"), QStringLiteral("   8|R1|4101|2101|")}));
}

// The motive and its input rows are written together: a refused input row leaves no motive.
TEST_F(MotivoVenta, SiFallanLasFilasDeImputacionNoQuedaElMotivo)
{
    // The trigger aborts every insert into the input rows.
    empresa.ejecutar(QStringLiteral("CREATE TRIGGER no_inputs BEFORE INSERT ON V_TA_INPUT_VENTAS "
                                    "BEGIN SELECT RAISE(ABORT, 'rechazada'); END;"));
    operador.aceptarAvisos();
    darDeAlta(QStringLiteral("Venta mayorista"));
    EXPECT_TRUE(codigos.isEmpty());
    // The two notices are the add question and then the error; the motive count stays at the
    // seeded 1.
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[1].texto.startsWith(
        QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.\r\nV_TA_MotivoVtaINSERT "
                       "INTO V_TA_MotivoVta(")));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM V_TA_MOTIVOVTA")), QStringList{QStringLiteral("1")});
}

TEST_F(MotivoVenta, SinPlantillaElMotivoSeGrabaSinFilas)
{
    empresa.ejecutar(QStringLiteral("DELETE FROM V_TA_INPUT_VENTAS;"));
    darDeAlta(QStringLiteral("Venta mayorista"));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("13")});
    // With no template rows the motive is still saved and gets no input rows.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_VENTAS")), QStringList{QStringLiteral("0")});
}

} // namespace

namespace {

TEST_F(AltaDirecta, UnMotivoDeCompraRecibeSusFilasYUnMantenimientoSuCuenta)
{
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_TA_INPUT_COMPRAS (IdMotivoCpra, CondIva, C_CFI_CTACPRA, CFI_IVARI2) VALUES ('   5', '   1', '5101', 'X');"));
    caja.Usuario = QStringLiteral("ADMIN");
    // ADMIN gets one more task row before preparar.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'D010180');"));
    ASSERT_TRUE(preparar(QStringLiteral("V_TA_MotivoCpra")));
    darDeAlta(QStringLiteral("Compra de insumos"));
    // The single purchase template row, for motive "   5", is copied into eight rows for the new
    // motive "   1".
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), MIN(C_CFI_CTACPRA), MAX(CFI_IVARI2) FROM V_TA_INPUT_COMPRAS "
                                   "WHERE IdMotivoCpra = '   1'")),
              QStringList{QStringLiteral("8|5101|X")});

    // The account is given with blanks and is stored trimmed as "4101".
    caja.Cuenta = QStringLiteral(" 4101 ");
    ASSERT_TRUE(preparar(QStringLiteral("V_MA_MANTENIMIENTOS")));
    // Clearing the box makes the new description be typed into an empty text.
    caja.TxtBusqueda()->clear();
    darDeAlta(QStringLiteral("Cambio de filtros"));
    EXPECT_EQ(codigos.last(), QStringLiteral("1"));
    // This table's code is padded to 25 characters: 24 blanks and "1".
    EXPECT_EQ(filas(QStringLiteral("SELECT CODIGO, CUENTA FROM V_MA_MANTENIMIENTOS WHERE CUENTA IS NOT NULL")),
              QStringList{QString(24, QLatin1Char(' ')) + QStringLiteral("1|4101")});
}

} // namespace
