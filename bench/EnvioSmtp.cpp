// A 10 MB attachment mailed through the SMTP client beside a bare libcurl send of the same
// message to the same loopback peer; the goal is at most 1.3 times the bare send.
#include "platform/net/Smtp.h"
#include "tests/platform/net/PeerSmtp.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstring>

namespace {

PeerSmtp &peer()
{
    // Built on first call and shared by both benchmarks, so both roads send to the same port of
    // one peer.
    static PeerSmtp p(PeerSmtp::Opciones{PeerSmtp::Modo::Plano});
    return p;
}

const QString &adjunto()
{
    // Static, so the directory and the file in it last until the process ends.
    static QTemporaryDir dir;
    static const QString ruta = [] {
        const QString r = dir.path() + QStringLiteral("/grande.bin");
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        // One 1 MiB block written ten times gives a 10,485,760-byte file. Byte i of the block is
        // (i*31) & 0xff; for example, byte 9 is 279 & 0xff = 23.
        QByteArray bloque(1 << 20, '\0');
        for (int i = 0; i < bloque.size(); ++i)
            bloque[i] = char((i * 31) & 0xff);
        for (int i = 0; i < 10; ++i)
            f.write(bloque);
        return r;
    }();
    return ruta;
}

bool enviar(net::ClienteSmtp &c)
{
    // If connecting or creating the message fails, the function returns false before the message
    // is filled in.
    if (!c.Conectar(QStringLiteral("127.0.0.1"), QString(), QString(), peer().puerto(),
                    net::ClienteSmtp::Seguridad::StartTlsSiOfrece)
        || !c.Crear())
        return false;
    c.setRemitente(QStringLiteral("envios@empresa.test"));
    c.AgregarDestinatario(QStringLiteral("uno@cliente.test"));
    c.setMotivo(QStringLiteral("Saldo"));
    c.setMensajeTexto(QStringLiteral("Adjuntamos el saldo."));
    c.setMensajeHTML(QStringLiteral("<HTML><BODY>Adjuntamos el saldo.</BODY></HTML>"));
    // Short-circuits: Enviar runs only when the attachment was added.
    return c.Adjuntar(adjunto()) && c.Enviar();
}

void BM_ClienteSmtp(benchmark::State &state)
{
    for (auto _ : state) {
        // A new client each iteration, so connecting and building the message are timed along with
        // the send.
        net::ClienteSmtp c;
        if (!enviar(c))
            state.SkipWithError(c.UltimoError().toStdString().c_str());
    }
}

struct Lectura {
    // Points at the message owned by BM_CurlDirecto, which outlives every transfer.
    const QByteArray *datos;
    // Bytes already handed to libcurl. It starts at 0 for each transfer.
    qsizetype pos;
};

size_t leer(char *b, size_t t, size_t n, void *u)
{
    auto *l = static_cast<Lectura *>(u);
    // Copies at most the t*n bytes libcurl offers, or whatever remains if less. Once pos reaches
    // the end it returns 0, which libcurl takes as the end of the upload.
    const size_t c = std::min<size_t>(t * n, size_t(l->datos->size() - l->pos));
    std::memcpy(b, l->datos->constData() + l->pos, c);
    l->pos += qsizetype(c);
    return c;
}

void BM_CurlDirecto(benchmark::State &state)
{
    // The client is used here only to build the message bytes once, before the loop, so the bare
    // road times the transfer alone.
    net::ClienteSmtp c;
    c.Conectar(QStringLiteral("127.0.0.1"), QString(), QString(), peer().puerto(), net::ClienteSmtp::Seguridad::StartTlsSiOfrece);
    c.Crear();
    c.setRemitente(QStringLiteral("envios@empresa.test"));
    c.AgregarDestinatario(QStringLiteral("uno@cliente.test"));
    c.Adjuntar(adjunto());
    // Built from the client as it stands here; unlike enviar, no subject or message texts were set
    // on it.
    const QByteArray mensaje = c.Mensaje();
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(peer().puerto());
    for (auto _ : state) {
        CURL *curl = curl_easy_init();
        curl_slist *rcpt = curl_slist_append(nullptr, "<uno@cliente.test>");
        // A fresh cursor per iteration, so each transfer reads the message from its start.
        Lectura l{&mensaje, 0};
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, "<envios@empresa.test>");
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        // Upload mode makes libcurl pull the message body through leer, reading from the cursor
        // set below.
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &leer);
        curl_easy_setopt(curl, CURLOPT_READDATA, &l);
        if (curl_easy_perform(curl) != CURLE_OK)
            state.SkipWithError("curl");
        // The recipient list and the handle are freed each iteration, after perform has used them.
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(curl);
    }
}

} // namespace

BENCHMARK(BM_ClienteSmtp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CurlDirecto)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
