#pragma once

#include <QString>

// Copies the company's settings (TA_CONFIGURACION, group "DATOS") and the signed-in user's row
// of TA_USUARIOS into the shared module's configuration values, once per start. `carpeta` is
// the application folder with its trailing separator. Nothing is shown except the store's own
// error dialogs; a value that cannot be read keeps what it held.
void CargarConfiguracion(const QString &carpeta);

// Programs of the suite that keep their own number of decimals for sales.
bool EsModuloDeVentas(const QString &programa);
