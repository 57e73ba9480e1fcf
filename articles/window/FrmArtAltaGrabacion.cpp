// The window's side of the article save: the data side reads and writes the window through
// VentanaArticulo.
#include "articles/window/FrmArtAlta.h"

#include "articles/data/GrabacionArticulo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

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

void FrmArtAlta::PonerTextoCampo(const QString &dataField, const QString &texto)
{
    if (QLineEdit *caja = Campo(dataField))
        caja->setText(texto);
}

QString FrmArtAlta::TextoEtiquetaDescripcion(const QString &dataField) const
{
    const QLabel *etiqueta = EtiquetaDescripcion(dataField);
    return etiqueta ? etiqueta->text() : QString();
}

int FrmArtAlta::ValorCheck(const QString &dataField) const
{
    const QCheckBox *casilla = Casilla(dataField);
    return casilla && casilla->isChecked() ? 1 : 0;
}

bool FrmArtAlta::TieneImagen() const
{
    return !imglogoPicture.isNull();
}

void FrmArtAlta::MostrarProceso(const QString &texto)
{
    LblProceso()->setText(texto);
    LblProceso()->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
