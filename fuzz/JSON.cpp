// Replies of the product web services.
#include "articles/data/JSON.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    // Invalid UTF-8 becomes replacement characters before parsing; the result and the error list
    // are only touched, never checked.
    const articles::ValorJSON valor =
        articles::ParseJSON(QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(largo)));
    (void)articles::ErroresJSON();
    (void)valor.tipo();
    return 0;
}
