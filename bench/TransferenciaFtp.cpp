// 100 MB down and up through cFTP beside a bare libcurl transfer with the same 255-byte
// callbacks and one event-loop pass per block, on the same local server; curl's command-line
// tool is timed for information.
#include "ftp/cFTP.h"
#include "tests/ftp/ServidorFtp.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

// 100 MiB, that is 104,857,600 bytes. It is the size of both test files and the byte count
// credited per iteration, not a measured amount.
constexpr qint64 kLargo = 100LL * 1024 * 1024;
// Bytes handled per callback step. 104,857,600 / 255 gives 411,206 whole blocks plus a 70-byte
// tail.
constexpr qint64 kBloque = 255;

struct Entorno {
    Entorno()
    {
        servidor.escribir(QStringLiteral("grande.bin"), DatosDePrueba(kLargo));
        QFile f(local.filePath(QStringLiteral("origen.bin")));
        f.open(QIODevice::WriteOnly);
        f.write(DatosDePrueba(kLargo));
    }
    QByteArray url(const char *nombre) const
    {
        return "ftp://127.0.0.1:" + QByteArray::number(servidor.puerto()) + '/' + nombre;
    }
    ServidorFtp servidor;
    QTemporaryDir local;
};

Entorno &entorno()
{
    // A function-local static is built on first use. Here that is the port check in main, after
    // QApplication exists, and the same server and files then serve every benchmark.
    static Entorno e;
    return e;
}

// Logs in with the writer account on the loopback server, then sets binary transfer and passive
// mode.
void conectar(cFTP &c)
{
    c.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::kEscritor, ServidorFtp::kClaveEscritor,
                     entorno().servidor.puerto());
    c.SetTransferBinary();
    c.SetModePassive();
}

void BM_cFTP_Bajada(benchmark::State &state)
{
    cFTP c;
    c.SetModePassive();
    conectar(c);
    // One connection serves every iteration; each pass downloads grande.bin over the same local
    // file.
    for (auto _ : state) {
        QString l = entorno().local.filePath(QStringLiteral("bajada.bin"));
        QString r = QStringLiteral("grande.bin");
        if (!c.FTPDownloadFile(l, r))
            state.SkipWithError(c.GetLastErrorMessage().toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * kLargo);
}

void BM_cFTP_Subida(benchmark::State &state)
{
    cFTP c;
    c.SetModePassive();
    conectar(c);
    for (auto _ : state) {
        QString l = entorno().local.filePath(QStringLiteral("origen.bin"));
        QString r = QStringLiteral("subida.bin");
        if (!c.FTPUploadFile(l, r))
            state.SkipWithError(c.GetLastErrorMessage().toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * kLargo);
}

// State shared with the curl write callback: the target file and the bytes received that do not
// yet fill a 255-byte block.
struct Bajada {
    QFile *archivo;
    QByteArray pendiente;
};

// Appends the t*n bytes curl hands over, writes as many whole blocks as there are, and runs one
// event-loop pass per block. It keeps the rest for the next call. Example: 16,384 bytes with none
// pending gives 64 blocks (16,320 bytes) and keeps 64. Returning t*n tells libcurl every byte was
// taken.
size_t escribirEnBloques(char *d, size_t t, size_t n, void *p)
{
    auto *b = static_cast<Bajada *>(p);
    b->pendiente.append(d, qsizetype(t * n));
    qsizetype pos = 0;
    while (b->pendiente.size() - pos >= kBloque) {
        b->archivo->write(b->pendiente.constData() + pos, kBloque);
        pos += kBloque;
        QCoreApplication::processEvents();
    }
    // Trimming once after the loop avoids shifting the buffer after every block.
    b->pendiente.remove(0, pos);
    return t * n;
}

// Ignores the buffer size curl offers and reads at most 255 bytes. A read of 0 ends the upload,
// and a failed read (-1) is clamped to 0, which also ends it.
size_t leerEnBloques(char *d, size_t, size_t, void *p)
{
    auto *f = static_cast<QFile *>(p);
    const qint64 n = f->read(d, kBloque);
    QCoreApplication::processEvents();
    return size_t(qMax<qint64>(n, 0));
}

// The handle and its login are reused across iterations so libcurl can keep the control connection
// between transfers.
CURL *curlConSesion()
{
    CURL *c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_USERPWD, "escritor:clave-escritor");
    return c;
}

void BM_CurlDirecto_Bajada(benchmark::State &state)
{
    CURL *c = curlConSesion();
    const QByteArray u = entorno().url("grande.bin");
    for (auto _ : state) {
        QFile f(entorno().local.filePath(QStringLiteral("directa.bin")));
        f.open(QIODevice::WriteOnly);
        Bajada b{&f, {}};
        curl_easy_setopt(c, CURLOPT_URL, u.constData());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, escribirEnBloques);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &b);
        if (curl_easy_perform(c) != CURLE_OK)
            state.SkipWithError("curl");
        // Writes the tail shorter than a block, 70 bytes for this file, which the callback never
        // flushed.
        f.write(b.pendiente);
    }
    curl_easy_cleanup(c);
    state.SetBytesProcessed(state.iterations() * kLargo);
}

void BM_CurlDirecto_Subida(benchmark::State &state)
{
    CURL *c = curlConSesion();
    const QByteArray u = entorno().url("directa-subida.bin");
    for (auto _ : state) {
        QFile f(entorno().local.filePath(QStringLiteral("origen.bin")));
        f.open(QIODevice::ReadOnly);
        curl_easy_setopt(c, CURLOPT_URL, u.constData());
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        // Declaring the size up front lets curl send the whole file without knowing where it ends;
        // the read callback still ends it by returning 0.
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(kLargo));
        curl_easy_setopt(c, CURLOPT_READFUNCTION, leerEnBloques);
        curl_easy_setopt(c, CURLOPT_READDATA, &f);
        if (curl_easy_perform(c) != CURLE_OK)
            state.SkipWithError("curl");
    }
    curl_easy_cleanup(c);
    state.SetBytesProcessed(state.iterations() * kLargo);
}

void BM_CurlLineaDeComandos_Bajada(benchmark::State &state)
{
    const QString u = QString::fromLatin1(entorno().url("grande.bin"));
    for (auto _ : state) {
        // Starts a separate curl process each iteration, so process start-up counts in the time.
        // It is timed only to compare.
        const int rc = QProcess::execute(QStringLiteral("curl"),
                                         {QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("escritor:clave-escritor"),
                                          QStringLiteral("-o"), entorno().local.filePath(QStringLiteral("cli.bin")), u});
        if (rc != 0)
            state.SkipWithError("curl");
    }
    state.SetBytesProcessed(state.iterations() * kLargo);
}

// Three fixed iterations each. Each cFTP run sits next to its direct libcurl counterpart.
BENCHMARK(BM_cFTP_Bajada)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlDirecto_Bajada)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_cFTP_Subida)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlDirecto_Subida)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlLineaDeComandos_Bajada)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Initialised once before any handle is made, as libcurl requires.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    // The first call to entorno() starts the server and writes both files. A zero port means the
    // server did not start, so nothing is run.
    if (entorno().servidor.puerto() == 0)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
