// The save of the window's article through the article data side.
#include "articles/window/FrmArtAlta.h"

#include "articles/data/GrabacionArticulo.h"

QVariant FrmArtAlta::AltaArticulos()
{
    ::AltaArticulos(*this);
    return QVariant();
}

void FrmArtAlta::ActualizarDatos()
{
    ::ActualizarDatos(*this);
}
