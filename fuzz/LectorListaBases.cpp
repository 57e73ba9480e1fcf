// The connections list ("BASES.TXT") reader on any bytes: nothing may crash or loop, and every
// entry read is whole.
#include "startup/ListaBases.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LectorBases lector(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    EntradaBase entrada;
    bool incompleta = false;
    qsizetype entradas = 0;
    while (lector.siguiente(entrada, &incompleta)) {
        // Every entry takes at least one byte of the file.
        if (++entradas > qsizetype(size))
            std::abort();
        NombreEntradaBase(entrada.base, entrada.servidor);
        QString puerto;
        bool tienePuerto = false;
        ServidorSinPuerto(entrada.servidor, &puerto, &tienePuerto);
    }
    return 0;
}
