// Report templates from outside.
#include "ArchivoFuzz.h"

#include "platform/report/Plantilla.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    report::Plantilla plantilla;
    // Each input overwrites the same plantilla.rpt in the shared folder; whether the read succeeds
    // and its error text are ignored.
    QString error;
    (void)report::leerPlantilla(fuzz::archivoCon(datos, largo, "plantilla.rpt"), plantilla, error);
    return 0;
}
