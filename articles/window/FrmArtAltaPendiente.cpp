// The window's save, field validation and product-information lookup, until they join it:
// nothing is saved, validated or looked up.
#include "articles/window/FrmArtAlta.h"

QVariant FrmArtAlta::AltaArticulos()
{
    HayErrorCampo = true;
    return QVariant();
}

void FrmArtAlta::CampoValida(QLineEdit *)
{
    HayErrorCampo = false;
}

QString FrmArtAlta::ObtenerDescMaestra2025(const QString &, bool &, QString &, bool)
{
    return pDescription;
}
