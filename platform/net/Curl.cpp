#include "platform/net/Curl.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace net::libcurl {

namespace {

// The soname of libcurl's easy interface, unchanged since version 7.16.
constexpr const char *kBiblioteca = "libcurl.so.4";

struct Carga {
    detalle::Funciones funciones{};
    bool lista = false;
    std::string error;

    Carga()
    {
        void *lib = dlopen(kBiblioteca, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char *motivo = dlerror();
            error = std::string("No se pudo cargar la biblioteca de comunicaciones ") + kBiblioteca + ": "
                + (motivo ? motivo : "");
            return;
        }
        bool completa = true;
        const auto resolver = [&](auto &puntero, const char *nombre) {
            puntero = reinterpret_cast<std::remove_reference_t<decltype(puntero)>>(dlsym(lib, nombre));
            completa = completa && puntero;
        };
        resolver(funciones.init, "curl_easy_init");
        resolver(funciones.cleanup, "curl_easy_cleanup");
        resolver(funciones.reset, "curl_easy_reset");
        resolver(funciones.setopt, "curl_easy_setopt");
        resolver(funciones.perform, "curl_easy_perform");
        resolver(funciones.getinfo, "curl_easy_getinfo");
        resolver(funciones.strerror, "curl_easy_strerror");
        resolver(funciones.slist_append, "curl_slist_append");
        resolver(funciones.slist_free_all, "curl_slist_free_all");
        auto *global_init = reinterpret_cast<decltype(&::curl_global_init)>(dlsym(lib, "curl_global_init"));
        if (!completa || !global_init) {
            error = std::string("La biblioteca de comunicaciones ") + kBiblioteca + " está incompleta";
            return;
        }
        // The library stays loaded for the rest of the run: open handles may outlive any caller.
        lista = global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!lista)
            error = std::string("No se pudo iniciar la biblioteca de comunicaciones ") + kBiblioteca;
    }
};

const Carga &carga()
{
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
