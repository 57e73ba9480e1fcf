#pragma once

class QFileDialog;

namespace ui {

// Qt's own dialogs (files, printing, the standard buttons) speak Spanish, as the program does,
// whatever the desktop's language: Qt's Spanish catalogue, and after it a small one of ours for
// the texts of those dialogs that Qt's leaves in English. Ours is loaded even when Qt's is
// missing. Only texts change: the formats of numbers and dates stay those of the regional
// settings. False when Qt's Spanish translations are not installed.
bool cargarTraduccionesDeQt();

// The Type column of a file dialog names a file by its extension ("Archivo PDF"), where Qt
// would give the description of the system's file types in the desktop's language.
void nombrarTiposEnCastellano(QFileDialog &dialogo);

} // namespace ui
