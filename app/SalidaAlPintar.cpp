#include "app/SalidaAlPintar.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class FiltroPrimeraVentana : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A hidden widget drawn into a picture gets paint events too: only a window on screen counts.
        auto *ventana = objeto->isWidgetType() ? static_cast<QWidget *>(objeto) : nullptr;
        if (evento->type() == QEvent::Paint && ventana && ventana->isWindow() && ventana->isVisible()) {
            // The window's own paint event comes before its children's: the whole window, texts
            // included, is drawn here once and the process ends with that picture.
            qApp->removeEventFilter(this);
            QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
            ventana->render(&imagen);
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace

void salirAlPintarLaPrimeraVentana(QApplication &app)
{
    if (qEnvironmentVariableIsSet("VALDRIX_SALIR_AL_PINTAR"))
        app.installEventFilter(new FiltroPrimeraVentana(&app));
}
