#include "app/SalidaAlPintar.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void salir()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

class FiltroPrimeraVentana : public QObject
{
public:
    // An empty title: the first window painted, whatever its title.
    FiltroPrimeraVentana(const QString &titulo, QObject *parent) : QObject(parent), m_titulo(titulo) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A hidden widget drawn into a picture gets paint events too: only a window on screen counts.
        auto *ventana = objeto->isWidgetType() ? static_cast<QWidget *>(objeto) : nullptr;
        if (evento->type() != QEvent::Paint || !ventana || !ventana->isWindow() || !ventana->isVisible())
            return false;
        if (m_titulo.isEmpty()) {
            // The cartel is painted while the start-up road goes on, with no turn of the event
            // loop to wait for: the whole window, texts included, is drawn here once (the
            // window's own paint event comes before its children's) and the process ends.
            qApp->removeEventFilter(this);
            QImage imagen(ventana->size(), QImage::Format_ARGB32_Premultiplied);
            ventana->render(&imagen);
            salir();
        }
        if (ventana->windowTitle() != m_titulo)
            return false;
        // The children are painted after the window and the whole is put on the display before
        // the event loop turns again: the process ends on that turn.
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(qApp, &salir, Qt::QueuedConnection);
        return false;
    }

private:
    QString m_titulo;
};

} // namespace

void salirAlPintarLaPrimeraVentana(QApplication &app)
{
    const QString titulo = qEnvironmentVariable("VALDRIX_SALIR_AL_PINTAR_TITULO");
    if (!titulo.isEmpty() || qEnvironmentVariableIsSet("VALDRIX_SALIR_AL_PINTAR"))
        app.installEventFilter(new FiltroPrimeraVentana(titulo, &app));
}
