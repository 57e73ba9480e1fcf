#pragma once

namespace ui {

// SIGTERM, SIGHUP (the desktop session ending) and SIGINT end the program as the close of its
// window does, through terminarPrograma from the event loop: a box that is up is closed without
// its action, an open transaction is rolled back as the connection closes, and the run's private
// temporary folder is removed. The handler only writes the signal's number into a pipe; the rest
// runs when the event loop reads it. Called once, after the application object is made.
void terminarConLasSenales();

} // namespace ui
