#pragma once

// libcurl's easy interface, loaded by the first transfer that needs it: the program's windows
// start without libcurl and its chain of TLS, Kerberos and LDAP libraries, which only the network
// roads use. When libcurl cannot be loaded, no handle is made and every call fails with
// CURLE_FAILED_INIT; easy_strerror then tells why the library is missing.

#include <curl/curl.h>

namespace net::libcurl {

namespace detalle {
struct Funciones {
    decltype(&::curl_easy_init) init;
    decltype(&::curl_easy_cleanup) cleanup;
    decltype(&::curl_easy_reset) reset;
    decltype(&::curl_easy_setopt) setopt;
    decltype(&::curl_easy_perform) perform;
    decltype(&::curl_easy_getinfo) getinfo;
    decltype(&::curl_easy_strerror) strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};
// Loads and initialises libcurl once; null when it could not be loaded.
const Funciones *cargada();
} // namespace detalle

CURL *easy_init();
void easy_cleanup(CURL *curl);
void easy_reset(CURL *curl);
CURLcode easy_perform(CURL *curl);
const char *easy_strerror(CURLcode codigo);
curl_slist *slist_append(curl_slist *lista, const char *texto);
void slist_free_all(curl_slist *lista);

template <typename T>
CURLcode easy_setopt(CURL *curl, CURLoption opcion, T valor)
{
    const detalle::Funciones *f = detalle::cargada();
    return f ? f->setopt(curl, opcion, valor) : CURLE_FAILED_INIT;
}

template <typename T>
CURLcode easy_getinfo(CURL *curl, CURLINFO dato, T *destino)
{
    const detalle::Funciones *f = detalle::cargada();
    return f ? f->getinfo(curl, dato, destino) : CURLE_FAILED_INIT;
}

} // namespace net::libcurl
