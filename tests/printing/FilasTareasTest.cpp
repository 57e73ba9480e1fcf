/*
 * Checks the task and work log rows of AUX_MV_CPTE and the helpers that build them. The fixture
 * seeds a work order with two tasks, an invoice with one task, and three work log entries.
 * imprimir builds a voucher's rows, optionally for one task, and tareas reads back the title,
 * filler ('3') and task rows in order. The other tests call the title band, the row statements,
 * the RTF escape conversion and the work log text directly.
 */
#include "BaseImpresion.h"

#include "core/config/FormatoImportes.h"
#include "ContextoPrueba.h"
#include "printing/FilasComprobante.h"

namespace {

class Secciones : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        // HORAS is read as minutes, since T9's 125 prints as 02:05. T1's extra description is RTF
        // with escaped vowels, while T2's is plain text.
        empresa.ejecutar(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('OT', 'Orden de Trabajo');"
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA) VALUES "
            "(21, 'OT', '000100000021X', '   101', '2025-06-01', 0, '1'),"
            "(22, 'FC', '000100000022A', '   101', '2025-06-01', 0, '1');"
            "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA, "
            "DESCRIPCIONADICIONAL) VALUES "
            "('OT', '000100000021X', ' T1 ', ' Cambio de aceite ', 90, 1000, 1500, 826.45, "
            "'{\\rtf1\\ansi Revisi\\f3n del motor y del cig\\FCe\\F1al}'),"
            "('OT', '000100000021X', 'T2', 'Lavado', 30, 800, 400, 661.16, 'texto plano'),"
            "('FC', '000100000022A', 'T9', 'Instalación', 125, 100, 208.33, 82.64, NULL);"
            "INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, OBSERVACIONES, MINUTOS) VALUES "
            "('OT', '000100000021X', 'T5', ' Visita ', 'Cliente D''Angelo ausente', 45),"
            "('OT', '000100000021X', 'T5', 'Llamada', '   ', 10),"
            "('OT', '000100000021X', 'T6', 'Otra tarea', NULL, 5);");
    }
    void imprimir(const QString &tipo, const QString &id, const QString &idTarea = QString())
    {
        QString tc = tipo;
        GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3, QString(),
                                   QString(), QString(), QString(), QString(), QString(), idTarea);
    }
    QStringList tareas()
    {
        return filas(QStringLiteral("SELECT TIPO, Seccion, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7 "
                                    "FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND TIPO IN ('M', '3', 'TA') ORDER BY ID")
                         .arg(clave));
    }
    QString horas(int minutos)
    {
        qint32 h = 0, m = 0;
        return FormatoHoras(minutos, h, m);
    }
    QString monto(const char *valor) { return FmtMoneda(QString::fromLatin1(valor), kDecimalesConfigurados, false); }
};

TEST_F(Secciones, UnaOrdenDeTrabajoConImportesOcultosEscribeSusTareasBajoElTitulo)
{
    empresa.ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NoMostrarImportesEnOT', 'si')");
    imprimir("OT", "000100000021X");
    const QString nulos = QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    // With amounts hidden, the hours column prints as six spaces while the hourly value, total and
    // net still show. T1's RTF extra description adds its own row, with \f3 turned back into ó and
    // \FC, \F1 left as written; T2's plain-text one adds no row.
    EXPECT_EQ(tareas(),
              QStringList({"3|<null>|" + nulos, "M|Detalles de Tareas a Realizar|" + nulos, "3|<null>|" + nulos,
                           "TA|<null>|T1|Cambio de aceite| |      |" + monto("1000") + "|" + monto("1500") + "|"
                               + monto("826,45"),
                           QStringLiteral("TA|<null>|T1|{\\rtf1\\ansi Revisión del motor y del cig\\FCe\\F1al}||0|0|0|0"),
                           "TA|<null>|T2|Lavado| |      |" + monto("800") + "|" + monto("400") + "|" + monto("661,16")}));
}

TEST_F(Secciones, UnaFacturaMuestraLasHorasAunqueLaOrdenLasOculte)
{
    empresa.ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NoMostrarImportesEnOT', 'SI')");
    imprimir("FC", "000100000022A");
    const QStringList filasTareas = tareas();
    ASSERT_EQ(filasTareas.size(), 4);
    // An invoice's title reads 'Realizadas', and its hours print through FormatoHoras even with
    // the work order setting on.
    EXPECT_EQ(filasTareas[1], "M|Detalles de Tareas Realizadas|<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(filasTareas[3], "TA|<null>|T9|Instalación| |" + horas(125) + "|" + monto("100") + "|" + monto("208,33") + "|"
                                  + monto("82,64"));
    EXPECT_EQ(horas(125), "02:05");
}

TEST_F(Secciones, UnaTareaSinLineaImprimeSuDiarioConLasObservacionesEnteras)
{
    imprimir("OT", "000100000021X", "T5");
    const QString nulos = QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    // T5 has no task line, so each of its work log entries prints, with the description trimmed,
    // observations added only when they hold text, and minutes shown as hours; T6's entry is left
    // out.
    EXPECT_EQ(tareas(), QStringList({"3|<null>|" + nulos, "M|Detalles de Tareas a Realizar|" + nulos, "3|<null>|" + nulos,
                                     "TA|<null>|T5|{\\rtf1\\ansi Visita\r\n Cliente D'Angelo ausente| |" + horas(45) + "|0|0|0",
                                     "TA|<null>|T5|Llamada| |" + horas(10) + "|0|0|0"}));
    // A task with neither line nor work log still opens its band.
    imprimir("OT", "000100000021X", "T7");
    EXPECT_EQ(tareas().size(), 3);
}

TEST_F(Secciones, LaBandaDeTituloTieneSusFilasYElTituloEnElMedio)
{
    const struct {
        qint16 lineas;
        QString tipos;
    } casos[] = {{-3, "3"}, {-1, "M"}, {0, "M"}, {1, "M"}, {2, "3,M"}, {3, "3,M,3"}, {4, "3,3,M,3"}, {5, "3,3,M,3,3"}};
    for (const auto &caso : casos) {
        // The table is emptied on each pass, so the read-back holds only that band's rows.
        empresa.ejecutar("DELETE FROM AUX_MV_CPTE");
        ContextoFilas c = contextoPrueba(clave, QStringLiteral("OT"), QStringLiteral("000100000021X"));
        c.LineasTitulo = caso.lineas;
        BloqueTitulo(c, QStringLiteral("Título"));
        EXPECT_EQ(filas("SELECT TIPO FROM AUX_MV_CPTE ORDER BY ID").join(u','), caso.tipos) << caso.lineas;
    }
    // Only the last pass's rows remain, so one title row is checked; its IDCOMPLEMENTO is the
    // context's '0'.
    EXPECT_EQ(filas("SELECT Seccion, IDCOMPLEMENTO FROM AUX_MV_CPTE WHERE TIPO = 'M'"), QStringList({"Título|0"}));
}

TEST(SentenciasSeccion, LasFilasDeTituloRellenoYCierreNombranSusColumnas)
{
    // The workstation key goes in as given, pipe included, and the closing row's text gets its
    // apostrophe doubled.
    const ContextoFilas c = contextoPrueba(QStringLiteral("PC01|ana"), QStringLiteral("FC"), QStringLiteral("000100001001A"));
    EXPECT_EQ(SentenciaFilaTitulo(c, "Insumos"),
              "INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , IdComplemento , Tipo , Seccion) VALUES "
              "('PC01|ana','FC','000100001001A','0','M','Insumos')");
    EXPECT_EQ(SentenciaFilaRelleno(c), "INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo) VALUES "
                                       "('PC01|ana','FC','000100001001A','0','3')");
    EXPECT_EQ(SentenciaFilaCierre(c, "Lote L'1"), "INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) "
                                                  "VALUES ('PC01|ana','FC','000100001001A','0','ZZ','Lote L''1')");
}

TEST(EscapesRtf, LasVocalesVuelvenYLaUSinAcentoQueda)
{
    const struct {
        QString texto;
        QString esperado;
    } casos[] = {{"caf\\e9 y CAF\\E9", "café y CAFé"},
                 {"\\e1rbol \\ed \\f3", "árbol í ó"},
                 {"men\\fa", "men\\fa"},
                 {"Úlcera única", "ulcera unica"},
                 {"", ""}};
    for (const auto &caso : casos) {
        QString texto = caso.texto;
        EXPECT_EQ(ConvierteEscapesRtf(texto), caso.esperado);
        // The conversion both returns the result and rewrites its argument in place.
        EXPECT_EQ(texto, caso.esperado);
    }
}

TEST(TextoDiario, LasObservacionesVanEnRtfSoloCuandoTienenTexto)
{
    // Blank observations give the trimmed description alone. Otherwise the result is '{\rtf1\ansi
    // ', the trimmed description, a line break and a space, then the observations untrimmed, so '
    // con O'Neil' follows two spaces.
    EXPECT_EQ(TextoDiario(" Visita ", "  "), "Visita");
    EXPECT_EQ(TextoDiario(" Visita ", ""), "Visita");
    EXPECT_EQ(TextoDiario(" Visita ", " con O'Neil"), "{\\rtf1\\ansi Visita\r\n  con O'Neil");
}

} // namespace
