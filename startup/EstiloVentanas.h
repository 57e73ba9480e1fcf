#pragma once

#include <QString>

class QWidget;

// The look of the suite's windows: skin, fonts and flat look from the settings file, the colour
// theme of the growing bars, and the window icon.

// Skin file and its ini file for a style number (application folder + "Styles/...").
struct SkinDeEstilo {
    QString ruta;
    QString ini;
};
SkinDeEstilo SkinSegunEstilo(qint16 estilo);

// Colour theme of the growing bars for a style number: 0 -> 1, 2 -> 3, 3 -> 4, 4 -> 5, else 2.
qint16 TemaSegunEstilo(qint16 estilo);

// Reads the user's font, size and style for the main database, loads the skin into the
// window's "SkinFramework1", sets the fonts of the window's text controls (fonts above 12 points
// and "Marlett" kept), gives boxes, lists and buttons the flat look when asked, and hands the
// theme to every growing bar. Every failure leaves that piece as it was.
void AplicarEstilo(QWidget *ventana, bool aspectoPlano);

// The suite's icon on the window ("korvane.ico" of the current folder when the program's own
// is missing).
void AplicarIconoYBarras(QWidget *ventana);

// The suite's icon image as a resource path, its resources registered.
QString RecursoIconoSuite();
