// The statements that the lookups compose for the suite's tables run on the company schema:
// each lookup opens its real window on the fixture, which shows the rows and hands back the
// chosen one.

#include "tests/lookup/ConsultaBase.h"

#include "lookup/DefQConsulta.h"
#include "lookup/Lib_FrmCons3.h"

#include <QFile>
#include <QTest>
#include <QTreeWidget>

namespace {

class SentenciasConsulta : public ConsultaBase {
protected:
    // Scripts the next list window: remembers its rows and chooses the one whose first
    // column reads `texto`.
    void elegir(const QString &texto)
    {
        m_filas = -1;
        operador.siguienteVentana([this, texto](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            m_filas = v->lista()->topLevelItemCount();
            const QList<QTreeWidgetItem *> hallados = v->lista()->findItems(texto, Qt::MatchExactly, 0);
            ASSERT_EQ(hallados.size(), 1) << texto.toStdString();
            v->lista()->setCurrentItem(hallados.first());
            hallados.first()->setSelected(true);
            QTest::keyClick(v->lista(), Qt::Key_Return);
        });
    }
    int m_filas = -1;
};

TEST_F(SentenciasConsulta, FixedColumnListsOfTheDriver)
{
    gConsulta().gUsarMascarasConsultas = false;
    const struct {
        const char *tabla;
        const char *campo;
        const char *texto;
        int filas;
        const char *valor;
    } casos[] = {{"V_TA_Unidad", "IdUnidad", "Kilogramo", 2, "KG"},
                 {"V_TA_DEPOSITO", "IdDeposito", "Depósito Central", 2, "   1"},
                 {"V_TA_STATUS", "CodigoEstado", "Anulado", 2, "A"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tabla);
        elegir(QString::fromUtf8(caso.texto));
        gConsulta().CampoDevuelto = QString::fromLatin1(caso.campo);
        gConsulta().ConsultaSearch(QString::fromLatin1(caso.tabla));
        EXPECT_EQ(m_filas, caso.filas);
        EXPECT_EQ(gConsulta().ValorDevuelto, QString::fromLatin1(caso.valor));
    }
}

TEST_F(SentenciasConsulta, DefaultLookupOfVoucherTypesReadsTheirView)
{
    QFile::remove(rutaMascaras());
    QString tabla = "TA_COMPROBANTES", campos, clave, extra, donde;
    elegir("Orden de Pago");
    DefinirQConsulta(tabla, campos, clave, extra, true, donde);
    EXPECT_EQ(tabla, "VT_TA_Cpte");
    EXPECT_EQ(m_filas, 3);
    EXPECT_EQ(clave.trimmed(), "OPG");
}

} // namespace
