// The article's picture: showing it fitted into the picture box, paste, file, removal and the
// web search of the description.
#include "articles/window/FrmArtAlta.h"

#include "articles/window/CajaImagen.h"
#include "core/util/Archivos.h"
#include "core/util/ImgThumbs.h"
#include "core/util/RegistraError.h"
#include "platform/maker/DialogoComun.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kAvisoImagen = QStringLiteral("Aviso al operador!!!");

} // namespace

// A path with no file clears the stored picture and the picture box and sets the missing-file
// tooltip. A file that does not decode reports the reader's error and clears only the stored
// picture. A decoded one is kept in imglogoPicture, fitted into PicLogo, and its path becomes the
// tooltip.
void FrmArtAlta::AsignarFoto(const QString &Imagen)
{
    if (!ExisteArchivo(Imagen)) {
        imglogo()->setToolTip(QStringLiteral("No existe el archivo..."));
        imglogoPicture = QImage();
        PicLogo()->setPicture(QImage());
        PicLogo()->Cls();
        return;
    }
    QImageReader lector(Imagen);
    const QImage imagen = lector.read();
    if (imagen.isNull()) {
        ui::MsgBox(QStringLiteral("Imagen no válida: ") + lector.errorString(), ui::vbCritical, kAvisoImagen);
        imglogoPicture = QImage();
        return;
    }
    imglogoPicture = imagen;
    Escalar_Imagen(imglogoPicture, PicLogo());
    imglogo()->setToolTip(Imagen);
}

// Forwards to the free function of the same name.
void FrmArtAlta::Escalar_Imagen(const QImage &Img1, CajaImagen *Destino)
{
    ::Escalar_Imagen(Img1, Destino);
}

// Runs five steps in order: read the clipboard, write the JPEG file, put its path in the
// image-path box, reload the picture from that file and fit it. A failed step goes to
// RegistraError. Retry repeats that same step, since paso is not advanced; Ignore moves on to the
// next step; any other answer stops. For example, an empty clipboard answered with Retry reads the
// clipboard again.
void FrmArtAlta::cmdPegar_Click()
{
    const maker::Funciones f;
    // The article code names the file: no separator of it may lead out of the image folder.
    QString codigo = TextoCampo(QStringLiteral("IdArticulo")).trimmed();
    codigo.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // For the code A/1 the file is TMP_ plus NombreArchivoImagen of A_1 plus .jpg, inside the
    // image folder under the application folder.
    const QString archivo = f.RutaConBarra(vb::appPath()) + f.RutaConBarra(RutaImagenes) + QStringLiteral("TMP_")
                            + NombreArchivoImagen(codigo) + QStringLiteral(".jpg");
    QImage pegada;
    int paso = 1;
    while (paso <= 5) {
        // Declared inside the loop so each step starts with no error and never inherits the
        // previous step's failure.
        ErrorInfo error;
        switch (paso) {
        case 1:
            pegada = QGuiApplication::clipboard()->image();
            if (pegada.isNull())
                error = {521, QStringLiteral("No hay una imagen en el portapapeles"), objectName()};
            break;
        case 2:
            // Written as JPEG, the format its name promises.
            if (!pegada.save(archivo, "JPG"))
                error = {75, QStringLiteral("No se pudo grabar el archivo ") + archivo, objectName()};
            break;
        case 3:
            if (QLineEdit *ruta = Campo(QStringLiteral("Rutaimagen")))
                ruta->setText(archivo);
            break;
        case 4:
            // Reloaded from the written file, so what is shown is what the file holds after JPEG
            // encoding.
            imglogoPicture = QImage(archivo);
            if (imglogoPicture.isNull())
                error = {481, QStringLiteral("Imagen no válida"), objectName()};
            break;
        case 5:
            Escalar_Imagen(imglogoPicture, PicLogo());
            break;
        }
        if (error.Number != 0) {
            const int respuesta = RegistraError(error, BotonesErrorPorDefecto, QStringLiteral("CmdPegar_Click"));
            if (respuesta == ui::vbRetry)
                continue;
            if (respuesta != ui::vbIgnore)
                return;
        }
        ++paso;
    }
}

// The file dialog is created on first use and kept. A cancel or an empty name leaves the picture
// and the path box unchanged.
void FrmArtAlta::CmdBuscar1_Click()
{
    if (!DlgImagen)
        DlgImagen = std::make_unique<maker::DialogoComun>();
    DlgImagen->Filtro = QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
    DlgImagen->Titulo = QStringLiteral("Buscar Archivos");
    DlgImagen->MostrarAbrir();
    if (DlgImagen->Cancelado)
        return;
    const QString nombre = DlgImagen->NombreArchivo;
    if (nombre.isEmpty())
        return;
    if (QLineEdit *ruta = Campo(QStringLiteral("RutaImagen")))
        ruta->setText(nombre.trimmed());
    AsignarFoto(nombre);
}

// Only forgets the picture and the path; no file on disk is removed.
void FrmArtAlta::CmdQuitar1_Click()
{
    imglogoPicture = QImage();
    PicLogo()->setPicture(QImage());
    PicLogo()->Cls();
    if (QLineEdit *ruta = Campo(QStringLiteral("RutaImagen")))
        ruta->clear();
}

// Searches the text of box 1, trimmed and cut to 2048 characters before encoding, by opening the
// search page through EjecutarShell.
void FrmArtAlta::CmdGoogle_Click()
{
    // Blanks become "+" and everything else that could end the query is escaped.
    const QString texto = URLEncode(m_txtfields.value(1)->text().trimmed().left(2048), true);
    maker::Sistema().EjecutarShell(this, QStringLiteral("open"), QStringLiteral("https://www.google.com/search?q=") + texto,
                                   QString(), QString(), 0);
}
