// Account classes by payment means and the withholding accounts, on a small chart.
#include "receipts/CuentasRetencion.h"
#include "tests/core/config/BaseAbierta.h"

namespace {

// Adds accounts to the fixture's chart: one with optional code RIVA and means RI, a card account,
// a DC account, a cheque account with view CL, a cash account whose means is lower case, and one
// whose optional code equals 2106's main code.
class CuentasRecibo : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        empresa.ejecutar("INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, MedioDePago, TipoVista) VALUES "
                         "('2102', 'RIVA', ' Retención IVA ', 'RI', ''), ('2103', NULL, 'Tarjeta Visa', 'TJ', ''), "
                         "('2104', NULL, 'Mercado Pago', 'DC', ''), ('2105', NULL, 'Cheques propios', 'CH', 'CL'), "
                         "('2106', NULL, 'Caja chica', 'ef', ''), ('2107', '2106', 'Otra caja', 'RG', '')");
    }
};

TEST_F(CuentasRecibo, CadaPruebaDeClaseConSuCuenta)
{
    struct Caso {
        const char *prueba;
        const char *codigo;
        bool es;
        const char *descripcion;
    };
    using Prueba = std::function<bool(QString &, QString &)>;
    // The predicates take code and description in different argument orders. Each lambda adapts
    // one of them to (code, description) so the table can call all of them alike, always with an
    // empty key so the lookup goes by code.
    const QHash<QString, Prueba> pruebas{
        {"EF", [](QString &c, QString &d) { return EsCuentaEfectivoORetencion(QString(), d, c); }},
        {"CH", [](QString &c, QString &d) { return EsCuentaCheques(QString(), d, c); }},
        {"TJ", [](QString &c, QString &d) { return EsCuentaTarjeta(QString(), d, c); }},
        {"BC", [](QString &c, QString &d) { return EsCuentaBancoCheques(QString(), c, d); }},
        {"DC", [](QString &c, QString &d) { return EsCuentaMedioDC(QString(), c, d); }},
        {"DB", [](QString &c, QString &d) { return EsCuentaMedioDB(QString(), c, d); }},
    };
    // EF accepts cash, the RI retention and the lower-case 'ef' account. BC rejects the cheque
    // account with view CL, and 1103 answers DB rather than BC. An unknown code leaves the
    // description untouched, while a known code fills it even when the answer is false.
    const Caso casos[] = {
        {"EF", "1001", true, "Caja Pesos"},          {"EF", "2102", true, "Retención IVA"},
        {"EF", "2106", true, "Caja chica"},          {"EF", "1101", false, "Banco Nación Cta. Cte."},
        {"CH", "1101", true, "Banco Nación Cta. Cte."}, {"CH", "2105", true, "Cheques propios"},
        {"BC", "1101", true, "Banco Nación Cta. Cte."}, {"BC", "2105", false, "Cheques propios"},
        {"BC", "1103", false, "Banco Santander Caja de Ahorro"}, {"DB", "1103", true, "Banco Santander Caja de Ahorro"},
        {"TJ", "2103", true, "Tarjeta Visa"},        {"DC", "2104", true, "Mercado Pago"},
        {"TJ", "NADA", false, "antes"},              {"CH", " 1101 ", true, "Banco Nación Cta. Cte."},
    };
    for (const Caso &c : casos) {
        QString codigo = QString::fromUtf8(c.codigo);
        // The seed value shows whether a case that finds nothing left the description alone.
        QString descripcion = QStringLiteral("antes");
        EXPECT_EQ(pruebas[c.prueba](codigo, descripcion), c.es) << c.prueba << " " << c.codigo;
        EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion)) << c.prueba << " " << c.codigo;
    }
}

TEST_F(CuentasRecibo, ClavesVaciasNoConsultanYLaSegundaClaveDevuelveElCodigo)
{
    QString descripcion = QStringLiteral("antes");
    QString codigo;
    // With key and code both empty, or a blank key, the cheque and DC checks return false without
    // touching the description, while the cash check clears it.
    EXPECT_FALSE(EsCuentaCheques(QString(), descripcion, QString()));
    EXPECT_EQ(descripcion, "antes");
    EXPECT_FALSE(EsCuentaMedioDC(QStringLiteral("  "), codigo, descripcion));
    EXPECT_EQ(descripcion, "antes");
    EXPECT_FALSE(EsCuentaEfectivoORetencion(QString(), descripcion, QString()));
    EXPECT_TRUE(descripcion.isEmpty());

    // By optional code the account's own code comes back.
    codigo.clear();
    // BNA is an optional code, so the codigo out parameter receives the main code 1101.
    EXPECT_TRUE(EsCuentaBancoCheques(QStringLiteral("BNA"), codigo, descripcion));
    EXPECT_EQ(codigo, "1101");
    // An optional code that is another account's main code still finds an account.
    EXPECT_TRUE(EsCuentaEfectivoORetencion(QStringLiteral("RIVA"), descripcion, QString()));
    EXPECT_EQ(descripcion, "Retención IVA");
    EXPECT_TRUE(EsCuentaEfectivoORetencion(QStringLiteral("1001"), descripcion, QString()));
    EXPECT_EQ(descripcion, "Caja Pesos");
}

TEST_F(CuentasRecibo, BusquedasDeRetencionPorTipo)
{
    // Each lookup returns the code only when the account's means matches its type: 2102 is RI, so
    // the RG lookup gives empty. An empty code, or one holding an apostrophe, also yields empty.
    EXPECT_EQ(CuentaRetencionRI("2102"), "2102");
    EXPECT_EQ(CuentaRetencionRG("2102"), "");
    EXPECT_EQ(CuentaRetencionRB("2101"), "2101");
    EXPECT_EQ(CuentaRetencionRO(""), "");
    EXPECT_EQ(CuentaRetencionRI("O'X"), "");
}

TEST_F(CuentasRecibo, CuentasDeRetencionConRespaldosYDescuentoDeConfiguracion)
{
    // With neither the setting nor a TA_CUENTASIVA row, the IVA account stays empty.
    QString iva, ib, gan, descuento;
    ObtenerCuentasRetencion(iva, ib, gan, descuento, true);
    EXPECT_EQ(iva, "");
    EXPECT_EQ(descuento, " "); // the setting is missing: Cfg's single blank

    empresa.ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CUENTADESCUENTOSOBTENIDOS', '5100')");
    // The CB side has a blank IVA and a NULL earnings column, and the PG side a blank gross-income
    // and discount column. Every column that could stand in holds the same code, so the results
    // show that a blank or NULL gets replaced, but not from which column.
    empresa.ejecutar("INSERT INTO TA_CUENTASIVA (CB_RETIVA, CB_RETIB, CB_RETGAN, CB_DESCUENTO, PG_RETIVA, PG_RETIB, "
                     "PG_RETGAN, PG_DESCUENTO, CFI_RETPERC, CFI_RETIBTOS, CFI_RETIGAN) VALUES "
                     "('', '2101', NULL, '4101', '2102', '', '2107', '', ' 2102 ', '2101', '2107')");
    ObtenerCuentasRetencion(iva, ib, gan, descuento, true);
    EXPECT_EQ(QStringList({iva, ib, gan, descuento}), QStringList({"2102", "2101", "2107", "4101"}));
    // With false, PG_DESCUENTO is blank, and 5100 can only come from the CUENTADESCUENTOSOBTENIDOS
    // setting.
    ObtenerCuentasRetencion(iva, ib, gan, descuento, false);
    EXPECT_EQ(QStringList({iva, ib, gan, descuento}), QStringList({"2102", "2101", "2107", "5100"}));
}

TEST_F(CuentasRecibo, UnaColumnaQueFaltaSeInformaYElOperadorDecide)
{
    empresa.ejecutar("DROP TABLE TA_CUENTASIVA; CREATE TABLE TA_CUENTASIVA (CB_RETIVA VARCHAR(15), CB_RETIB VARCHAR(15), "
                     "CB_RETGAN VARCHAR(15), CB_DESCUENTO VARCHAR(15)); "
                     "INSERT INTO TA_CUENTASIVA VALUES ('', '2101', '2107', '4101')");
    // A fresh connection, so that no statement prepared on the former table is reused.
    gDll.gCnn().Close();
    abrir(gDll, empresa.dbName());
    // Seeding with "x" tells a value the call never writes apart from one it cleared.
    QString iva = "x", ib = "x", gan = "x", descuento = "x";
    // Ignore lets the reading go on: IVA stays empty, the other three come from the CB columns,
    // and exactly one notice names the missing column.
    operador.responder(ui::vbIgnore);
    ObtenerCuentasRetencion(iva, ib, gan, descuento, true);
    EXPECT_EQ(QStringList({iva, ib, gan, descuento}), QStringList({"", "2101", "2107", "4101"}));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("CFI_RETPERC")) << operador.avisos()[0].texto.toStdString();

    iva = ib = gan = descuento = "x";
    // Abort stops at the failure: IVA has already been cleared, and the other three keep "x".
    operador.responder(ui::vbAbort);
    ObtenerCuentasRetencion(iva, ib, gan, descuento, true);
    EXPECT_EQ(QStringList({iva, ib, gan, descuento}), QStringList({"", "x", "x", "x"}));
}

} // namespace
