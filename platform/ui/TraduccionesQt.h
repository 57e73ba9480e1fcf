#pragma once

namespace ui {

// Qt's own dialogs (files, printing, the standard buttons) speak Spanish, as the program does,
// whatever the desktop's language. Only texts change: the formats of numbers and dates stay
// those of the regional settings. False when Qt's Spanish translations are not installed.
bool cargarTraduccionesDeQt();

} // namespace ui
