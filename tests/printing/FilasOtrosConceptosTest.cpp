/*
 * Checks the OC rows written for a voucher's observations into AUX_MV_CPTE under the
 * IgnoraImportesCeroEnOC setting. The fixture seeds an A and a B invoice with observation lines,
 * and otros rewrites the setting, builds the rows and reads back the title and OC rows in
 * insertion order.
 */
#include "BaseImpresion.h"

#include "core/config/FormatoImportes.h"
#include "printing/FilasComprobante.h"

namespace {

class OtrosConceptos : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        empresa.ejecutar(
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA) VALUES "
            "(41, 'FC', '000100000041A', '   101', '2025-06-01', 0, '1'),"
            "(42, 'FC', '000100000042B', '   101', '2025-06-01', 0, '1');"
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, TIPO_OBS, OBSERVACION, IMPORTE, IMPORTE_S_IVA, FECHAVJ, NROVIAJE) VALUES "
            "('FC', '000100000041A', 'OC', ' Flete a O''Higgins ', 121, 100, '2025-06-03', 'V-12'),"
            "('FC', '000100000041A', 'OC', 'Seguro', 0, 0, NULL, NULL),"
            "('FC', '000100000042B', 'OC', 'Flete', 121, 100, NULL, NULL);");
    }
    QStringList otros(const QString &id, bool ignoraCeros)
    {
        // Deleting before inserting keeps one row for the key, so otros can be called again in the
        // same test with the other value.
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'IgnoraImportesCeroEnOC';"
                                        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'IgnoraImportesCeroEnOC', '%1')")
                             .arg(ignoraCeros ? "si" : "NO"));
        QString tc = QStringLiteral("FC");
        GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 1, QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString());
        return filas(QStringLiteral("SELECT TIPO, Seccion, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA12, "
                                    "COLUMNA13 FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND TIPO IN ('M', 'OC') ORDER BY ID")
                         .arg(clave));
    }
    QString monto(const char *valor) { return FmtMoneda(QString::fromLatin1(valor), kDecimalesConfigurados, false); }
};

TEST_F(OtrosConceptos, LasObservacionesOCLlevanSusImportesFechaYViaje)
{
    // The A invoice shows the net 100 in both amount columns, the trip date as day/month/year
    // (2025-06-03 reads 03/06/2025), and the description trimmed without its apostrophe; with
    // zeros ignored, Seguro's amounts stay empty.
    EXPECT_EQ(otros("000100000041A", true),
              QStringList({"M|Otros Conceptos - Observaciones - Comentarios|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                           "OC|<null>||Flete a OHiggins|0|" + monto("100") + "|" + monto("100") + "|0|03/06/2025|V-12",
                           "OC|<null>||Seguro|0|||0|<null>|<null>"}));
    // A letter other than A shows the amount with VAT; zeros print when the setting is off.
    const QStringList b = otros("000100000042B", false);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[1], "OC|<null>||Flete|0|" + monto("121") + "|" + monto("100") + "|0|<null>|<null>");
    // Index 2 is Seguro because the title row comes first; with the setting off, its zero amounts
    // print formatted.
    EXPECT_EQ(otros("000100000041A", false).value(2), "OC|<null>||Seguro|0|" + monto("0") + "|" + monto("0") + "|0|<null>|<null>");
}

} // namespace
