#pragma once

#include <QDateTime>

// The server's date and time to the second. When the server cannot be asked: the configured
// operation date "FECHAOPERHASTA" (at midnight) when UtilizarFechaDia and it reads as a date,
// otherwise the workstation's clock.
QDateTime FechaServidor();
