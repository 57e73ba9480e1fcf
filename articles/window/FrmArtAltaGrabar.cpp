// The save of the window's article through the article data side.
#include "articles/window/FrmArtAlta.h"

#include "articles/data/GrabacionArticulo.h"

QVariant FrmArtAlta::AltaArticulos()
{
    ::AltaArticulos(*this);
    // The saved article's code, for the caller and the success message.
    if (!ErrorGrabacion)
        CodArtNuevo = TextoCampo(QStringLiteral("IdArticulo")).trimmed();
    return QVariant();
}

void FrmArtAlta::ActualizarDatos()
{
    ::ActualizarDatos(*this);
}
