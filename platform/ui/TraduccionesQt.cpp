/*
 * Gives Qt's own dialogs Spanish text in two layers: Qt's Spanish catalogue, loaded from Qt's
 * translations folder, and an in-code table looked up by context, source text and disambiguation.
 * Both translators are parented to and installed on the QCoreApplication, so
 * cargarTraduccionesDeQt needs that object to exist. Each call installs new translators. A
 * separate file icon provider names the Type column of file dialogs by extension.
 */
#include "platform/ui/TraduccionesQt.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace ui {

namespace {

// One table row per text. A row matches only when all three keys match, and a null aclaracion
// matches a call with no disambiguation.
struct Traduccion {
    const char *contexto;
    const char *origen;
    const char *aclaracion; // Qt's disambiguation, when the text has one
    const char *castellano;
};

// What Qt's Spanish catalogue leaves in English in the print, page set-up and file dialogs.
constexpr Traduccion kTraducciones[] = {
    {"QPrintSettingsOutput", "Pages", nullptr, "Páginas"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     nullptr,
     "Indique páginas o intervalos separados por comas; un intervalo son dos números unidos por un guion. "
     "Por ejemplo, 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "Impresión a doble cara"},
    {"QPrintSettingsOutput", "Off", nullptr, "Desactivada"},
    {"QPrintSettingsOutput", "Long side binding", nullptr, "Encuadernación por el lado largo"},
    {"QPrintSettingsOutput", "Short side binding", nullptr, "Encuadernación por el lado corto"},
    {"QPrintPropertiesWidget", "Advanced", nullptr, "Avanzadas"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
     "Hay opciones en conflicto. Corríjalas."},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", nullptr, "Conflictos en la configuración de página"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?", nullptr,
     "Hay opciones de la configuración de página en conflicto. ¿Desea corregirlas?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", nullptr, "Conflictos en las opciones avanzadas"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?", nullptr,
     "Hay opciones avanzadas en conflicto. ¿Desea corregirlas?"},
    {"QPrintDialog", "Invalid Pages Definition", nullptr, "Páginas mal indicadas"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     nullptr,
     "«%1» no está bien escrito: separe las páginas y los intervalos con «,», indique cada intervalo con «-» y "
     "cuide que los intervalos no se superpongan."},
    {"QPrintDialog", "Duplex Settings Conflicts", nullptr, "Conflictos en la impresión a doble cara"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?", nullptr,
     "Hay opciones de la impresión a doble cara en conflicto. ¿Desea corregirlas?"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
     nullptr,
     "Las opciones «Páginas por hoja» y «Set de páginas» no pueden usarse juntas.\nDesactive una de ellas."},
    {"QAbstractFileIconProvider", "Drive", nullptr, "Unidad"},
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "Carpeta"},
    {"QAbstractFileIconProvider", "Shortcut", "All other platforms", "Acceso directo"},
    {"QAbstractFileIconProvider", "Unknown", nullptr, "Desconocido"},
};

bool igual(const char *a, const char *b)
{
    // Null is compared as the empty string, so a row's nullptr matches a call that passes either
    // null or "".
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

class CatalogoPropio : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        // The table is scanned in order and the first matching row wins.
        for (const Traduccion &t : kTraducciones)
            if (igual(context, t.contexto) && igual(sourceText, t.origen) && igual(disambiguation, t.aclaracion))
                return QString::fromUtf8(t.castellano);
        // An empty result means this translator has no text, so the lookup moves on to the
        // translators installed before it (Qt's catalogue) and finally to the source text.
        return QString();
    }

    // No file is ever loaded into this translator, so the base isEmpty would report it empty;
    // reporting false keeps it from being treated as empty.
    bool isEmpty() const override { return false; }
};

class TiposEnCastellano : public QFileIconProvider {
public:
    // Runs in the file dialog's gathering thread: nothing here but the file's name.
    QString type(const QFileInfo &info) const override
    {
        // Folders, drives and other non-files keep the base naming; the QAbstractFileIconProvider
        // rows of the table carry Spanish for those texts.
        if (!info.isFile())
            return QFileIconProvider::type(info);
        // The suffix is what follows the last dot: "informe.pdf" gives "Archivo PDF",
        // "copia.tar.gz" gives "Archivo GZ" and "LEEME" gives "Archivo".
        const QString extension = info.suffix().toUpper();
        return extension.isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo %1").arg(extension);
    }
};

} // namespace

bool cargarTraduccionesDeQt()
{
    auto *deQt = new QTranslator(QCoreApplication::instance());
    const bool cargado = deQt->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                         QCoreApplication::installTranslator(deQt);
    // A catalogue that failed to load or install is freed here rather than left as a child of the
    // application.
    if (!cargado)
        delete deQt;
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(new CatalogoPropio(QCoreApplication::instance()));
    return cargado;
}

void nombrarTiposEnCastellano(QFileDialog &dialogo)
{
    // One for the whole program: a dialog's file model may still ask it while the dialog goes.
    static auto *const tipos = new TiposEnCastellano;
    // The provider is created on the first call, never deleted and shared by every dialog.
    dialogo.setIconProvider(tipos);
}

} // namespace ui
