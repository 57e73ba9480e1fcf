/*
 * Loads libcurl at run time on first use, resolves its easy-interface and list functions, and runs
 * the library's global initialisation once. Each wrapper asks cargada for the function table and
 * forwards the call. When loading or initialisation failed, the wrapper instead returns a failure
 * value (null, CURLE_FAILED_INIT or nothing), so callers need not check first.
 */
#include "platform/net/Curl.h"

#include "platform/vb/BibliotecaDinamica.h"

#include <string>

namespace net::libcurl {

namespace {

// The soname of libcurl's easy interface, unchanged since version 7.16.
constexpr const char *kBiblioteca = "libcurl.so.4";

// The outcome of the single load: the function table, whether it is usable, and the message from
// the step that failed.
struct Carga {
    detalle::Funciones funciones{};
    bool lista = false;
    std::string error;

    Carga()
    {
        vb::BibliotecaDinamica lib(kBiblioteca);
        if (!lib.abierta()) {
            error = std::string("No se pudo cargar la biblioteca de comunicaciones ") + kBiblioteca + ": " + lib.motivo();
            return;
        }
        lib.resolver(funciones.init, "curl_easy_init");
        lib.resolver(funciones.cleanup, "curl_easy_cleanup");
        lib.resolver(funciones.reset, "curl_easy_reset");
        lib.resolver(funciones.setopt, "curl_easy_setopt");
        lib.resolver(funciones.perform, "curl_easy_perform");
        lib.resolver(funciones.getinfo, "curl_easy_getinfo");
        lib.resolver(funciones.strerror, "curl_easy_strerror");
        lib.resolver(funciones.slist_append, "curl_slist_append");
        lib.resolver(funciones.slist_free_all, "curl_slist_free_all");
        decltype(&::curl_global_init) global_init = nullptr;
        lib.resolver(global_init, "curl_global_init");
        // One unresolved name makes the whole library unusable, so no table with a null entry is
        // ever handed out.
        if (!lib.completa()) {
            error = std::string("La biblioteca de comunicaciones ") + kBiblioteca + " está incompleta";
            return;
        }
        // Open handles may outlive any caller, so the library is never closed.
        lista = global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!lista)
            error = std::string("No se pudo iniciar la biblioteca de comunicaciones ") + kBiblioteca;
    }
};

const Carga &carga()
{
    // A function-local static, so the load runs once, on the first call, and concurrent first
    // calls wait for it.
    static const Carga c;
    return c;
}

} // namespace

const detalle::Funciones *detalle::cargada()
{
    const Carga &c = carga();
    return c.lista ? &c.funciones : nullptr;
}

CURL *easy_init()
{
    const detalle::Funciones *f = detalle::cargada();
    return f ? f->init() : nullptr;
}

void easy_cleanup(CURL *curl)
{
    if (const detalle::Funciones *f = detalle::cargada())
        f->cleanup(curl);
}

void easy_reset(CURL *curl)
{
    if (const detalle::Funciones *f = detalle::cargada())
        f->reset(curl);
}

CURLcode easy_perform(CURL *curl)
{
    const detalle::Funciones *f = detalle::cargada();
    return f ? f->perform(curl) : CURLE_FAILED_INIT;
}

const char *easy_strerror(CURLcode codigo)
{
    const detalle::Funciones *f = detalle::cargada();
    // Without the library, the load's own message is returned; it lives in the static Carga, so
    // the pointer stays valid.
    return f ? f->strerror(codigo) : carga().error.c_str();
}

curl_slist *slist_append(curl_slist *lista, const char *texto)
{
    const detalle::Funciones *f = detalle::cargada();
    return f ? f->slist_append(lista, texto) : nullptr;
}

void slist_free_all(curl_slist *lista)
{
    if (const detalle::Funciones *f = detalle::cargada())
        f->slist_free_all(lista);
}

} // namespace net::libcurl
