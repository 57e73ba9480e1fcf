#pragma once
// How the start-up benchmark times a program. With VALDRIX_SALIR_AL_PINTAR set the process ends
// as soon as its first window has been painted, wherever the program then is (the cheque
// program is still inside its start-up road, under the progress cartel). With
// VALDRIX_SALIR_AL_PINTAR_TITULO set it ends once a window of that title has been shown and
// painted, on a display when the platform has one (the cheque window at the end of the road).
// The empty-window baseline ends the same way, so both leave out the same teardown.
class QApplication;

void salirAlPintarLaPrimeraVentana(QApplication &app);
