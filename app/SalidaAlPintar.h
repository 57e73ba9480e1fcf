#pragma once
// How the start-up benchmark times a program: with VALDRIX_SALIR_AL_PINTAR set the process ends
// as soon as its first window has been painted, wherever the program then is (the cheque
// program is still inside its start-up road, under the progress cartel). The empty-window
// baseline ends the same way, so both leave out the same teardown.
class QApplication;

void salirAlPintarLaPrimeraVentana(QApplication &app);
