// Saving a new article among 100,000: the whole insert (code search, attribute rows, article
// and price rows in one transaction) beside the statement that finds the highest code, run bare
// through platform/ado.

#include "BaseDemo.h"
#include "articles/data/GrabacionArticulo.h"
#include "articles/data/VentanaArticulo.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QMap>

#include <benchmark/benchmark.h>

namespace {

// The boxes of a new article as the operator leaves them.
struct Ventana : VentanaArticulo {
    QMap<QString, QString> campos;
    QString TextoCampo(const QString &dataField) const override { return campos.value(dataField.toLower()); }
    QString TextoDescripcion(const QString &) const override { return QString(); }
    void PonerTextoCampo(const QString &dataField, const QString &texto) override { campos[dataField.toLower()] = texto; }
    QString TextoEtiquetaDescripcion(const QString &) const override { return QString(); }
    int ValorCheck(const QString &) const override { return 0; }
    bool TieneImagen() const override { return false; }
    void MostrarProceso(const QString &) override {}
};

void AltaArticulo(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        Ventana v;
        v.campos = {{"descripcion", QStringLiteral("Nuevo %1").arg(++n)},
                    {"idunidad", QStringLiteral("UN")},
                    {"costo", QStringLiteral("10")},
                    {"precio", QStringLiteral("15")}};
        AltaArticulos(v);
        if (v.ErrorGrabacion)
            state.SkipWithError("no se grabó el artículo");
    }
}

void MaximoDesnudo(benchmark::State &state)
{
    const QString sql = QStringLiteral("SELECT MAX(IDARTICULO) AS MAXIMO FROM V_MA_ARTICULOS WHERE "
                                       "substr(IDARTICULO,1,1) = ' ' AND instr(IDARTIculo,'e') = 0");
    for (auto _ : state) {
        ado::Recordset rs;
        rs.Open(sql, gDll.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        benchmark::DoNotOptimize(rs.Fields()["MAXIMO"].Value());
    }
}

BENCHMARK(AltaArticulo)->Unit(benchmark::kMillisecond);
BENCHMARK(MaximoDesnudo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return correrConArticulos(argc, argv);
}
