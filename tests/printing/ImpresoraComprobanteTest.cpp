/*
 * Tests ObtieneImpresoraComprobante, which reads printer, copies, lines and default destination
 * for a voucher type and letter from TA_CONFIG_IMP_CPTE. A row for this workstation's `clave` wins
 * over the common row with NULL USUARIO. The fixture prefills every output with a sentinel, so
 * each test can tell which outputs the call wrote and which it left alone. Read errors go to the
 * operator dialog, whose answer decides whether reading goes on.
 */
#include "BaseImpresion.h"

#include "printing/ImpresoraComprobante.h"

namespace {

class Impresora : public BaseImpresion {
protected:
    void leer(const QString &tc, const QString &letra)
    {
        // Every output is passed by reference, including `puesto`, which receives the workstation
        // key used for the lookup.
        ObtieneImpresoraComprobante(tc, letra, impresora, copias, lineas, destino, puesto);
    }
    // Sentinels: any of these values surviving a call means that output was not written.
    QString impresora = QStringLiteral("previa");
    qint16 copias = 9;
    qint16 lineas = 7;
    QString destino = QStringLiteral("sin tocar");
    QString puesto;
};

TEST_F(Impresora, LaFilaDelPuestoGanaALaComun)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES "
                                    "('FC', 'A', NULL, 'Comun', '1', '20', 'Pantalla'),"
                                    "('FC', 'A', '%1', '  Laser|LPT1  ', '3', '40', ' Impresora ')")
                         .arg(clave));
    // The workstation row's printer, copies, lines and destination all come back trimmed, and
    // `puesto` becomes `clave`.
    leer("FC", "A");
    EXPECT_EQ(puesto, clave);
    EXPECT_EQ(impresora, "Laser|LPT1");
    EXPECT_EQ(copias, 3);
    EXPECT_EQ(lineas, 40);
    EXPECT_EQ(destino, "Impresora");
}

TEST_F(Impresora, SoloLaComunSirveACualquierPuesto)
{
    empresa.ejecutar("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES "
                     "('FC', 'B', NULL, 'Comun', '2', '20', 'E-M@ail'), ('FC', 'B', 'OTRO|x', 'Otra', '5', '5', 'Ninguno')");
    // The row of another workstation is ignored, so the common row's values are returned.
    leer("FC", "B");
    EXPECT_EQ(impresora, "Comun");
    EXPECT_EQ(copias, 2);
    EXPECT_EQ(destino, "E-M@ail");
}

TEST_F(Impresora, SinFilaQuedaSinImpresoraNiCopiasYLoDemasComoEstaba)
{
    // With no row, printer and copies are cleared while lines and destination keep their
    // sentinels.
    leer("FC", "A");
    EXPECT_EQ(impresora, "");
    EXPECT_EQ(copias, 0);
    EXPECT_EQ(lineas, 7);
    EXPECT_EQ(destino, "sin tocar");
}

TEST_F(Impresora, LasCopiasSeLeenPorSuValorNumericoRedondeadoAlPar)
{
    const struct {
        const char *texto;
        qint16 copias;
    } casos[] = {{"2.5", 2}, {"3.5", 4}, {"", 0}, {"dos", 0}, {"4 copias", 4}};
    for (const auto &caso : casos) {
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE; INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTCOPIAS) "
                                        "VALUES ('FC', 'A', '%1')")
                             .arg(caso.texto));
        // Reset per case so a case that leaves copies untouched cannot pass on the previous case's
        // value.
        copias = 9;
        leer("FC", "A");
        EXPECT_EQ(copias, caso.copias) << caso.texto;
    }
}

TEST_F(Impresora, UnValorFueraDeDieciseisBitsVaAlInformeDeErrores)
{
    // 70000 is above the largest qint16 value, 32767, so converting the copies fails.
    empresa.ejecutar("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) "
                     "VALUES ('FC', 'A', 'Laser', '70000', '30', 'Pantalla')");
    operador.responder(ui::vbIgnore);
    // Answering Ignore skips only the copies field: copies keeps 9 while lines and destination are
    // still read.
    leer("FC", "A");
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].titulo.contains("ObtieneImpresoraComprobante"));
    EXPECT_EQ(copias, 9);
    EXPECT_EQ(lineas, 30);
    EXPECT_EQ(destino, "Pantalla");

    operador.responder(ui::vbAbort);
    destino = QStringLiteral("sin tocar");
    // Answering Abort stops the reading after the printer, so the destination keeps its sentinel.
    leer("FC", "A");
    EXPECT_EQ(impresora, "Laser");
    EXPECT_EQ(destino, "sin tocar");
}

} // namespace
