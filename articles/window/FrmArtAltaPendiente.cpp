// The window's field validation and product-information lookup, until they join it: nothing
// is validated or looked up.
#include "articles/window/FrmArtAlta.h"

void FrmArtAlta::CampoValida(QLineEdit *)
{
    HayErrorCampo = false;
}

QString FrmArtAlta::ObtenerDescMaestra2025(const QString &, bool &, QString &, bool)
{
    return pDescription;
}
