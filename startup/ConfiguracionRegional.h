#pragma once

#include "platform/vb/Regional.h"

#include <QLocale>

// The regional settings of a locale: decimal and group marks, short date (the locale's order and
// separators, always with a four-digit year) and the currency's decimals. The C (POSIX) locale
// of a bare server is no desktop's: it gives the defaults of a Spanish-speaking desktop.
vb::RegionalSettings RegionalDeLocale(const QLocale &locale);

// Reads the system's regional settings once, at start-up, into the runtime's regional place.
void LeerConfiguracionRegional();
