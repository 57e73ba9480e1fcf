/*
 * Checks the company, address, electronic and footer texts that a voucher printout writes, the NP
 * section filters, and reading a voucher's company data from the database. The text builders
 * return SQL assignment fragments as lists of "column = 'value'" strings, so the tests compare
 * whole lists and fix label prefixes, spacing and apostrophe doubling. empresaDePrueba supplies
 * one company whose name and address hold apostrophes and whose locality and postal code carry
 * stray blanks. The last test uses the BaseImpresion fixture, inserts settings and a voucher, and
 * checks what LeeEmpresaComprobante assembles from them.
 */
#include "BaseImpresion.h"

#include "printing/SeccionesNP.h"
#include "printing/TextosComprobante.h"

namespace {

// Locality and postal code keep their blanks, so the expected texts show these fields are passed
// on untrimmed.
EmpresaComprobante empresaDePrueba()
{
    EmpresaComprobante e;
    e.Nombre = QStringLiteral("D'Angelo e Hijos S.A.");
    e.Cuit = QStringLiteral("30712345679");
    e.InicioActividades = QStringLiteral("01/03/1998");
    e.IngresosBrutos = QStringLiteral("901-123456-7");
    e.CondicionIVA = QStringLiteral("1");
    e.Domicilio = QStringLiteral("Av. O'Higgins 1234 (1414) Palermo - Buenos Aires Tel:4444-5555");
    e.Localidad = QStringLiteral("Palermo ");
    e.CodigoPostal = QStringLiteral(" 1414");
    e.Telefono = QStringLiteral("4444-5555");
    e.DescripcionIVA = QStringLiteral("Responsable Inscripto");
    return e;
}

TEST(TextosEmpresa, SegunTipoClaveYSistema)
{
    // These are the five address texts and the two fiscal ones. Phone, IVA description and CUIT
    // gain a label prefix, and the spacing around "=" differs between texts.
    const QStringList cinco{"NombreEmpresa = 'D''Angelo e Hijos S.A.'",
                            "Direccion = 'Av. O''Higgins 1234 (1414) Palermo - Buenos Aires Tel:4444-5555'",
                            "Localidad= 'Palermo '", "CodigoPostal= ' 1414'", "Telefono= 'Telefono:4444-5555'"};
    const QStringList fiscales{"Condicion IVA= 'IVA:Responsable Inscripto'", "CUIT= 'CUIT:30712345679'"};
    // FC and NP get all seven texts and IR gets none. T3 and key RMC get only the five. An FC with
    // key stk5cliente also gets five, so the key alone can drop the fiscal texts. Either flag set
    // gives an empty list.
    const struct {
        const char *tc;
        const char *clave;
        bool contable;
        bool stock;
        QStringList esperado;
    } casos[] = {
        {"FC", "FC", false, false, cinco + fiscales},
        {"NP", "NP", false, false, cinco + fiscales},
        {"IR", "IR", false, false, {}},
        {"T3", "T3", false, false, cinco},
        {"RM", "RMC", false, false, cinco},
        {"FC", "stk5cliente", false, false, cinco},
        {"NCPE", "NCPE", true, false, {}},
        {"STK5", "STK5", false, true, {}},
    };
    const EmpresaComprobante e = empresaDePrueba();
    for (const auto &c : casos)
        EXPECT_EQ(TextosEmpresa(e, c.tc, c.clave, c.contable, c.stock), c.esperado) << c.tc << " " << c.clave;
}

TEST(TextosEmpresa, DireccionDeTercerosYTextosElectronicos)
{
    const EmpresaComprobante e = empresaDePrueba();
    // The third-party address has four texts, with a blank before Localidad. With the flag set the
    // four entries remain but are empty, so the count stays the same.
    EXPECT_EQ(TextosDireccionTerceros(e, false),
              QStringList({"Direccion = 'Av. O''Higgins 1234 (1414) Palermo - Buenos Aires Tel:4444-5555'",
                           " Localidad= 'Palermo '", "CodigoPostal= ' 1414'", "Telefono= 'Telefono:4444-5555'"}));
    EXPECT_EQ(TextosDireccionTerceros(e, true), QStringList({"", "", "", ""}));

    // The electronic layout reuses columns: the gross-income number goes into Localidad, the start
    // date into Direccion and the address into Encabezado.
    const QStringList electronicos{"NombreEmpresa='D''Angelo e Hijos S.A.'", "Localidad='Ingresos Brutos: 901-123456-7'",
                                   "Direccion='Inicio de Actividades: 01/03/1998'",
                                   "Encabezado='Av. O''Higgins 1234 (1414) Palermo - Buenos Aires Tel:4444-5555'"};
    // The fifth text carries the given label into CodigoPostal. In the first call a blank follows
    // the closing quote; in the second there is none and the value is empty.
    EXPECT_EQ(TextosElectronicos(e, "DUPLICADO", true), electronicos + QStringList{"CodigoPostal='DUPLICADO' "});
    EXPECT_EQ(TextosElectronicos(e, QString(), false), electronicos + QStringList{"CodigoPostal=''"});
}

TEST(PieDePagina, PrefijoEtiquetasTotalesYLeyenda)
{
    // Three payment sets are built: cash only; cash and cheque plus a card label with no amount;
    // and a cash label with nothing to pay.
    MediosDePago soloEfectivo;
    soloEfectivo.Efectivo = vb::Importe::fromText("1500");
    soloEfectivo.EtiquetaEfectivo = QStringLiteral("Caja Pesos");
    MediosDePago varios = soloEfectivo;
    varios.Efectivo = vb::Importe::fromText("80,5");
    varios.Cheque = vb::Importe::fromText("1200");
    varios.EtiquetaCheque = QStringLiteral("CHEQUE");
    varios.EtiquetaTarjeta = QStringLiteral("Visa d'Oro");
    MediosDePago saldado;
    saldado.EtiquetaEfectivo = QStringLiteral("Caja Pesos");
    // Twenty-two blanks and then the arrow, the form the legend takes after a payment line.
    const QString arrow = QString(22, u' ') + QStringLiteral("-> (Gracias)");
    // With no amounts, any labels are followed by seven blanks and the trimmed legend. With cash
    // 1500 the text starts "Su pago: " with label and amount, then six blanks, and a non-blank
    // legend follows after the arrow. Several means are listed in turn, and a card label shows
    // even without an amount, with its apostrophe doubled.
    const struct {
        MediosDePago medios;
        const char *leyenda;
        QString esperado;
    } casos[] = {
        {soloEfectivo, " ", "PieDePagina = 'Su pago: Caja Pesos 1500      '"},
        {MediosDePago(), " ", "PieDePagina = '       '"},
        {MediosDePago(), "  Gracias ", "PieDePagina = '       Gracias'"},
        {soloEfectivo, "Gracias", "PieDePagina = 'Su pago: Caja Pesos 1500      " + arrow + "'"},
        {varios, "", "PieDePagina = 'Su pago: Caja Pesos 80,5 Visa d''Oro    CHEQUE 1200'"},
        // Labels but nothing left to pay: no prefix, the legend as read.
        {saldado, "Gracias", "PieDePagina = 'Caja Pesos       Gracias'"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoPieDePagina(c.medios, QString::fromUtf8(c.leyenda)), c.esperado);
}

TEST(SeccionesNP, CondicionDeFamiliasYUnidades)
{
    // CondicionSeccionNP reads families before "|" and units after it, and returns nothing when
    // there is no "|" or both sides are empty. Each item is trimmed and padded on the left to four
    // characters, so "1" becomes '   1' and "O'X" becomes ' O''X'. Items on one side are joined
    // with or, and the two sides with and.
    const struct {
        const char *valorAux;
        const char *esperado;
    } casos[] = {
        {"", ""},
        {"|", ""},
        {"COCI", ""},
        {" COCI , BEBI |", " ( idrubro='COCI' or  idrubro='BEBI') "},
        {"|1", " ( unegocio='   1') "},
        {"COCI|1, 2", " ( idrubro='COCI')  and ( unegocio='   1' or  unegocio='   2') "},
        {"O'X|", " ( idrubro=' O''X') "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CondicionSeccionNP(QString::fromUtf8(c.valorAux)), QString::fromUtf8(c.esperado)) << c.valorAux;
}

TEST(SeccionesNP, LaFormulaDelComprobanteYAlgunoDeSusArticulos)
{
    // Each article code is trimmed and its apostrophes doubled, and the codes are OR-joined in one
    // group appended with AND. A blank base formula yields just the group.
    EXPECT_EQ(FormulaSeccionNP(" {V_MV_CPTE.TC} = 'NP'", {"PIZ-01 ", "O'BRA"}),
              " {V_MV_CPTE.TC} = 'NP' AND ( {AUX_MV_CPTE.IDARTICULO}='PIZ-01'  OR  {AUX_MV_CPTE.IDARTICULO}='O''BRA' )");
    EXPECT_EQ(FormulaSeccionNP("  ", {"A"}), "( {AUX_MV_CPTE.IDARTICULO}='A' )");
}

class EmpresaDelComprobante : public BaseImpresion {};

TEST_F(EmpresaDelComprobante, UnidadDelComprobanteYDomicilioDeLaConfiguracion)
{
    // Postal code, locality and phone are stored with blanks, and the voucher carries business
    // unit '   2', so the company data must follow that unit.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (1, 'Responsable Inscripto');"
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'CPOSTAL', ' 1043 '), ('DATOS', 'Localidad', 'CABA '),"
        "('DATOS', 'PROVINCIA', 'Buenos Aires'), ('DATOS', 'TELEFONO', ' 4321-0000 ');"
        "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, MONEDA) VALUES "
        "(21, 'FC', '000200000001A', 0, '   103', '2025-05-02', 10, '   2', '1');"));
    // The address joins a street text, the trimmed postal code in parentheses, the trimmed
    // locality, the province and the trimmed phone. Localidad and CodigoPostal come back
    // untrimmed, Telefono trimmed, and DescripcionIVA from TA_CONDIVA code 1.
    const EmpresaComprobante rosario = LeeEmpresaComprobante("FC", "000200000001A");
    EXPECT_EQ(rosario.Nombre, "Comercial del Plata Rosario S.R.L.");
    EXPECT_EQ(rosario.IngresosBrutos, "921-654321-0");
    EXPECT_EQ(rosario.InicioActividades, "15/06/2010");
    EXPECT_EQ(rosario.Domicilio, "Av. Corrientes 1234 (1043) CABA - Buenos Aires Tel:4321-0000");
    EXPECT_EQ(rosario.Localidad, "CABA ");
    EXPECT_EQ(rosario.CodigoPostal, " 1043 ");
    EXPECT_EQ(rosario.Telefono, "4321-0000");
    EXPECT_EQ(rosario.DescripcionIVA, "Responsable Inscripto");
    // A type without business unit takes the company's settings.
    EXPECT_EQ(LeeEmpresaComprobante("XX", "000200000001A").Nombre, "Comercial del Plata S.A.");
}

} // namespace
