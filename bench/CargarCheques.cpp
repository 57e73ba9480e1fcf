// Loading the received-cheques grid over a demo company of 100,000 received cheques (every
// portfolio and handed-over cheque, no filter), beside the same two statements read through the
// bare database object with the bank of every row looked up: once through a per-load cache as
// the grid does, once with one look-up per row.

#include "bench/BaseDemo.h"
#include "cheques/ModeloGrillaCheques.h"
#include "cheques/SeccionChequesRecibidos.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

constexpr int kCheques = 100000;

const QString kEnCartera = QStringLiteral("SELECT * FROM V_CHEQUESENCARTERA  ORDER BY CUENTAORIGEN");
const QString kEntregados = QStringLiteral(
    "SELECT V_ChequesEntregados.*, MA_CUENTAS.TipoVista AS TV  FROM V_ChequesEntregados INNER JOIN  MA_CUENTAS ON  "
    "V_ChequesEntregados.Cuenta = MA_CUENTAS.CODIGO  WHERE (MA_CUENTAS.TipoVista <> N'bc')  ORDER BY CUENTAORIGEN");

// The section is built once; each iteration reloads the grid with an empty list of filter boxes,
// so no filter applies.
void CargarCheques(benchmark::State &state)
{
    SeccionChequesRecibidos seccion;
    const QList<QWidget *> sinCajas;
    for (auto _ : state) {
        seccion.CargarCheques(sinCajas);
        benchmark::DoNotOptimize(seccion.modelo()->Rows());
    }
    // Taken from the last load after the loop and reported as a plain value, not averaged.
    state.counters["filas"] = double(seccion.modelo()->Rows() - 2);
}

// Both statements, every column the grid shows read from every row, and the bank's name.
template <typename Banco>
qint64 consultasDesnudas(Banco &&banco)
{
    qint64 filas = 0;
    for (const QString &sentencia : {kEnCartera, kEntregados}) {
        ado::Recordset rs;
        gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
        const ado::Fields &f = rs.Fields();
        // Indexes are looked up by name once per statement, so the row loop reads by position.
        QList<int> columnas;
        for (const char *c : {"CuentaOrigen", "Detalle", "NROCOMPROBANTEBANCARIO", "vencimiento", "Importe", "Clearing",
                              "fecha"})
            columnas << f.indexOf(QString::fromLatin1(c));
        const int idBanco = f.indexOf(QStringLiteral("IdBanco"));
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int c : columnas)
                benchmark::DoNotOptimize(f.Item(c).Value());
            benchmark::DoNotOptimize(banco(f.Item(idBanco).Value().toString()));
            ++filas;
        }
        // Each recordset is closed through gDll before the next statement opens.
        gDll.CierraRecordset(rs);
    }
    return filas;
}

QString bancoPorFila(const QString &id)
{
    // One DatosTabla call for each id, fetching DESCRIPCION from V_TA_BANCOS.
    return gDll.DatosTabla(QStringLiteral("V_TA_BANCOS"), id, QStringLiteral("DESCRIPCION"), QStringLiteral("IDBANCO"), 8,
                           QString(), true, false)
        .toString();
}

void ConsultasDesnudasConCache(benchmark::State &state)
{
    qint64 filas = 0;
    for (auto _ : state) {
        // A fresh cache for each iteration, so every load starts empty as the grid's per-load
        // cache does.
        QHash<QString, QString> bancos;
        filas = consultasDesnudas([&bancos](const QString &id) {
            // The key is the trimmed id, so ids differing only in padding, such as "  7" and "7",
            // cost one look-up; the untrimmed id is still what bancoPorFila receives.
            const QString clave = id.trimmed();
            auto it = bancos.constFind(clave);
            if (it == bancos.constEnd())
                it = bancos.insert(clave, bancoPorFila(id));
            return *it;
        });
    }
    state.counters["filas"] = double(filas);
}

void ConsultasDesnudasUnaBusquedaPorFila(benchmark::State &state)
{
    qint64 filas = 0;
    // filas is overwritten rather than added up, so it holds the rows of a single pass.
    for (auto _ : state)
        filas = consultasDesnudas(bancoPorFila);
    state.counters["filas"] = double(filas);
}

BENCHMARK(CargarCheques)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ConsultasDesnudasConCache)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// One look-up per row over 100,000 cheques is run for a single iteration only.
BENCHMARK(ConsultasDesnudasUnaBusquedaPorFila)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    plataformaSinPantalla();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The credentials key file is placed in the temporary folder, so this run uses its own key.
    qputenv("VALDRIX_KEYFILE", QFile::encodeName(dir.filePath(QStringLiteral("credenciales.key"))));
    demo::Opciones opciones;
    opciones.chequesRecibidos = kCheques;
    opciones.chequesPropios = 100;
    if (!dir.isValid() || !abrirBaseDemo(dir.path(), opciones))
        return 1;
    gDll.gEsAdmin = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
