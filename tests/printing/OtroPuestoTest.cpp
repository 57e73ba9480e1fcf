// Another workstation writes to the same company file while the print rows wait for the
// operator: the rows written so far are committed before the box, so nothing is locked.
#include "BaseImpresion.h"

#include "printing/FilasComprobante.h"
#include "tests/support/NombreCaso.h"
#include "tests/support/OtroPuesto.h"

#include <memory>

namespace {

struct Caso {
    const char *nombre;
    const char *preparar;   // what makes the boxes come up
    int cajas;              // how many come up
    int respuesta;          // the operator's answer to each of them
    const char *textoCaja;  // what each box tells
    QStringList filas;      // TIPO and COLUMNA1 of the workstation's rows, in order
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class ConTresInsumos : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        empresa.ejecutar(
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA) VALUES "
            "(31, 'FC', '000100000031A', '   101', '2025-06-01', 300, '1');"
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION) VALUES "
            "('FC', '000100000031A', 0, 'PP', 'Gracias por su compra');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, "
            "IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES "
            "('FC', '000100000031A', 'A1', 'Tornillo', 'UN', 1, 100, 100, 0, 100),"
            "('FC', '000100000031A', 'A2', 'Tuerca', 'UN', 1, 100, 100, 0, 100),"
            "('FC', '000100000031A', 'A3', 'Arandela', 'UN', 1, 100, 100, 0, 100);");
    }
    bool imprimir()
    {
        QString tc = QStringLiteral("FC");
        return GeneraAuxiliarComprobantes(tc, "0001", "00000031", "A", "0", 3, QString(), QString(), QString(), QString(),
                                          QString(), QString(), QString());
    }
    QStringList propias()
    {
        return filas(QStringLiteral("SELECT TIPO, COLUMNA1 FROM AUX_MV_CPTE WHERE USUARIO = '%1' ORDER BY ID").arg(clave));
    }
    static inline const QString kOtraEscritura = QStringLiteral(
        "INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO) VALUES ('OTRO|pedro', 'FC', '000100000031A', 'IN')");
    static inline const QString kBloqueo = QStringLiteral("Se ha superado el tiempo de espera de la solicitud de bloqueo.");
};

class OtroPuestoMientrasElAviso : public ConTresInsumos, public ::testing::WithParamInterface<Caso> {};

TEST_P(OtroPuestoMientrasElAviso, EscribeSinEsperaYLasFilasSonLasDeSiempre)
{
    const Caso &caso = GetParam();
    empresa.ejecutar(QString::fromUtf8(caso.preparar));
    OtroPuesto otro(empresa);
    QStringList rechazos;
    int escrituras = 0;
    const auto escribirDesdeOtro = [&] {
        const QString rechazo = otro.escribir(
            QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO) VALUES ('OTRO|pedro', 'FC', "
                           "'000100000031A', 'IN')"));
        ++escrituras;
        if (!rechazo.isEmpty())
            rechazos << rechazo;
    };
    for (int i = 0; i < caso.cajas; ++i)
        operador.responder(caso.respuesta, escribirDesdeOtro);

    QString tc = QStringLiteral("FC");
    GeneraAuxiliarComprobantes(tc, "0001", "00000031", "A", "0", 3, QString(), QString(), QString(), QString(),
                               QString(), QString(), QString());

    EXPECT_TRUE(rechazos.isEmpty()) << rechazos.join(u'\n').toStdString();
    EXPECT_EQ(escrituras, caso.cajas);
    for (const auto &aviso : operador.avisos())
        EXPECT_TRUE(aviso.texto.contains(QString::fromUtf8(caso.textoCaja))) << aviso.texto.toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO, COLUMNA1 FROM AUX_MV_CPTE WHERE USUARIO = '%1' ORDER BY ID").arg(clave)),
              caso.filas);
    // The amount in words reaches the rows written before the box as well as those after it.
    EXPECT_EQ(filas(QStringLiteral("SELECT DISTINCT IMPORTEENLETRAS FROM AUX_MV_CPTE WHERE USUARIO = '%1'").arg(clave)),
              QStringList({" trescientos Pesos con 00/100"}));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'OTRO|pedro'"),
              QStringList({QString::number(escrituras)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, OtroPuestoMientrasElAviso,
    ::testing::Values(
        Caso{"un insumo rechazado",
             "CREATE TRIGGER RECHAZA_A2 BEFORE INSERT ON AUX_MV_CPTE WHEN NEW.COLUMNA1 = 'A2' "
             "BEGIN SELECT RAISE(ABORT, 'x'); END;",
             1, ui::vbOK, "x",
             {"|<null>", "3|<null>", "M|<null>", "3|<null>", "IN|A1", "IN|A3", "|<null>"}},
        Caso{"una consulta fallida", "DROP TABLE V_MV_CPTE_OBSERV;", 4, ui::vbIgnore, "V_MV_CPTE_Observ",
             {"|<null>", "3|<null>", "M|<null>", "3|<null>", "IN|A1", "IN|A2", "IN|A3"}}),
    [](const ::testing::TestParamInfo<Caso> &i) { return nombreDeCaso(i.index, QString::fromUtf8(i.param.nombre)); });

// A long read on another workstation keeps the commit of the rows from going through. The
// refused commit is rolled back at once: the workstation keeps the rows it had, the operator is
// told once, the caller learns it, and no lock is left behind.
class LecturaLargaDeOtroPuesto : public ConTresInsumos {
protected:
    void SetUp() override
    {
        ConTresInsumos::SetUp();
        empresa.ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO, COLUMNA1) VALUES "
                                        "('%1', 'FC', '000100000099A', 'IN', 'de antes')")
                             .arg(clave));
        antes = propias();
        gDll.gCnn().setCommandTimeout(1);
    }
    QStringList antes;
    const QStringList usuales{"|<null>", "3|<null>", "M|<null>", "3|<null>", "IN|A1", "IN|A2", "IN|A3", "|<null>"};
};

TEST_F(LecturaLargaDeOtroPuesto, LaConfirmacionFinalRechazadaSeDeshaceYSeAvisaUnaVez)
{
    auto lectura = std::make_unique<LecturaLarga>(empresa);
    operador.responder(ui::vbOK);
    EXPECT_FALSE(imprimir());
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(kBloqueo)) << operador.avisos()[0].texto.toStdString();
    EXPECT_EQ(propias(), antes);

    lectura.reset();
    EXPECT_EQ(OtroPuesto(empresa).escribir(kOtraEscritura), "");
    EXPECT_TRUE(imprimir());
    EXPECT_EQ(propias(), usuales);
}

// The commit before a box is refused: it is rolled back before the box shows, so another
// workstation writes while it is up; the run goes on, and its end is as above.
TEST_F(LecturaLargaDeOtroPuesto, LaConfirmacionRechazadaAntesDelAvisoSeDeshaceAntesDeMostrarlo)
{
    empresa.ejecutar("CREATE TRIGGER RECHAZA_A2 BEFORE INSERT ON AUX_MV_CPTE WHEN NEW.COLUMNA1 = 'A2' "
                     "BEGIN SELECT RAISE(ABORT, 'x'); END;");
    auto lectura = std::make_unique<LecturaLarga>(empresa);
    QString rechazo = QStringLiteral("sin escribir");
    operador.responder(ui::vbOK, [&] {
        lectura.reset();
        rechazo = OtroPuesto(empresa).escribir(kOtraEscritura);
    });
    operador.responder(ui::vbOK);
    EXPECT_FALSE(imprimir());
    EXPECT_EQ(rechazo, "");
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("x")) << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(operador.avisos()[1].texto.contains(kBloqueo)) << operador.avisos()[1].texto.toStdString();
    EXPECT_EQ(propias(), antes);
}

} // namespace
