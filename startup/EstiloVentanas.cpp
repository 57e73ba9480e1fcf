/*
 * Applies the suite's look to a window from per-user settings. AplicarEstilo reads a font, a size
 * and a style number from the settings file and stores the style in EstiloActual. It loads the
 * matching skin into the window's skin object, then walks the window's own controls (those reached
 * only through plain containers) to set fonts and the flat-look property. Finally it hands a
 * colour theme to bars of class UtilNetBar or UtilNet. AplicarIconoYBarras sets the window icon
 * from an embedded resource, registered once through RecursoIconoSuite, and falls back to a file
 * in the current folder. SkinSegunEstilo and TemaSegunEstilo turn the same style number into a
 * skin and a theme.
 */
#include "startup/EstiloVentanas.h"

#include "core/db/ModuloCompartido.h"
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Imagen.h"
#include "platform/ui/SkinFramework.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMetaProperty>
#include <QPixmap>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

const QString kArchivoIni = QStringLiteral("tz418vk.ini");
// The suite's configuration module keeps its own fonts and borders.
const QString kModuloConfiguracion = QStringLiteral("Configurador");

// The control kind as the suite names it, for the widgets that stand for its controls.
QString nombreTipo(const QWidget *w)
{
    // Checked in order with inherits(), so the QFrame entry must stay last: QLabel, the item views
    // and the text edits also derive from QFrame and would otherwise all be named Frame.
    static const QList<QPair<const char *, const char *>> tipos{
        {"QPushButton", "CommandButton"}, {"QLabel", "Label"},          {"QLineEdit", "TextBox"},
        {"QPlainTextEdit", "TextBox"},    {"QTextEdit", "TextBox"},     {"QCheckBox", "CheckBox"},
        {"QRadioButton", "OptionButton"}, {"QComboBox", "ComboBox"},    {"QTreeView", "ListView"},
        {"QTableView", "MSFlexGrid"},     {"QListView", "ListBox"},     {"QTabWidget", "SSTab"},
        {"QGroupBox", "Frame"},           {"QFrame", "Frame"},
    };
    // Widgets carrying a "qt_" object name get an empty kind, which is in no list below, so no
    // font or flat look is set on them.
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return QString();
    for (const auto &t : tipos)
        if (w->inherits(t.first))
            return QString::fromLatin1(t.second);
    // Any other class keeps its own class name, e.g. a QSpinBox comes out as "QSpinBox", which
    // matches nothing in kTiposConFuente.
    return QString::fromLatin1(w->metaObject()->className());
}

// Widgets that only hold other controls; a widget inside anything else (a list's viewport,
// a combo box's line, a bar's own parts) is part of that control, not a control of the window.
bool esContenedor(const QWidget *w)
{
    // The exact class name is compared, not inherits(): a subclass of QWidget or QFrame counts as
    // a control, so the widgets inside it are left out.
    const QString clase = QString::fromLatin1(w->metaObject()->className());
    static const QStringList contenedores{QStringLiteral("QWidget"),      QStringLiteral("QFrame"),
                                          QStringLiteral("QGroupBox"),    QStringLiteral("QTabWidget"),
                                          QStringLiteral("QStackedWidget"), QStringLiteral("QScrollArea"),
                                          QStringLiteral("QSplitter")};
    return contenedores.contains(clase);
}

// The window's controls in the order they were created.
QList<QWidget *> controles(QWidget *ventana)
{
    QList<QWidget *> lista;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        bool propio = true;
        // Walks up from the widget to the window. Any ancestor that is not a plain container, or
        // is a tab widget's tab bar, marks the widget as an inner part. For example, a QLineEdit
        // inside a QComboBox is skipped, while the combo itself, whose ancestors are only frames,
        // is kept.
        for (QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
            if (!esContenedor(p) || p->objectName().startsWith(QLatin1String("qt_tabwidget_tabbar"))) {
                propio = false;
                break;
            }
        if (propio)
            lista.append(w);
    }
    return lista;
}

// Kinds whose font is replaced; AplicarEstilo matches against this list without regard to case.
const QStringList kTiposConFuente{QStringLiteral("CommandButton"), QStringLiteral("Label"),
                                  QStringLiteral("TextBox"),       QStringLiteral("CheckBox"),
                                  QStringLiteral("OptionButton"),  QStringLiteral("ComboBox"),
                                  QStringLiteral("ListBox"),       QStringLiteral("SSTab"),
                                  QStringLiteral("ListView"),      QStringLiteral("MSFlexGrid")};

void aplicarFuente(QWidget *w, const QString &fuente, double tamano)
{
    QFont f = w->font();
    // A font set in pixels reports pointSizeF() as -1, so it passes this test and is changed.
    if (f.family().compare(QLatin1String("Marlett"), Qt::CaseInsensitive) == 0 || f.pointSizeF() > 12)
        return;
    // An empty family or a size of zero or less leaves that part of the font as it was, so only
    // the other part changes.
    if (!fuente.isEmpty())
        f.setFamily(fuente);
    if (tamano > 0)
        f.setPointSizeF(tamano);
    w->setFont(f);
}

void aplicarAspectoPlano(QWidget *w, const QString &tipo)
{
    // Only text boxes, combo boxes and command buttons get the property; every other kind returns
    // unchanged.
    if (tipo != QLatin1String("TextBox") && tipo != QLatin1String("ComboBox") && tipo != QLatin1String("CommandButton"))
        return;
    w->setProperty("aspectoPlano", true);
    // The style sheet chooses by the property: the control is polished again to see it.
    w->style()->unpolish(w);
    w->style()->polish(w);
}

bool esBarraCreciente(const QWidget *w)
{
    const QString clase = QString::fromLatin1(w->metaObject()->className());
    // The class name must match exactly, ignoring case, so a subclass with its own name is not
    // treated as a growing bar.
    return clase.compare(QLatin1String("UtilNetBar"), Qt::CaseInsensitive) == 0
        || clase.compare(QLatin1String("UtilNet"), Qt::CaseInsensitive) == 0;
}

bool tieneIconoPropio(const QWidget *ventana)
{
    return ventana->testAttribute(Qt::WA_SetWindowIcon) && !ventana->windowIcon().isNull();
}

} // namespace

// The icon lives in this library's resources, which a static library must register itself.
static void cargarRecursosIcono()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stays at file scope.
    Q_INIT_RESOURCE(korvane);
}

SkinDeEstilo SkinSegunEstilo(qint16 estilo)
{
    // Paths are built under the application folder. Style 4 gives a folder plus its ini file, and
    // styles 1 to 3 give a single skin file. Every other number, including 0 and negatives, gives
    // the default skin.
    const QString carpeta = maker::Funciones().RutaConBarra(vb::appPath()) + QStringLiteral("Styles/");
    switch (estilo) {
    case 1: return {carpeta + QStringLiteral("Vista.cjstyles"), QString()};
    case 2: return {carpeta + QStringLiteral("WinXP.Luna.cjstyles"), QString()};
    case 3: return {carpeta + QStringLiteral("WinXP.Royale.cjstyles"), QString()};
    case 4: return {carpeta + QStringLiteral("iTunes"), QStringLiteral("Normalitunes.ini")};
    default: return {carpeta + QStringLiteral("Office2007.cjstyles"), QString()};
    }
}

qint16 TemaSegunEstilo(qint16 estilo)
{
    switch (estilo) {
    // Style 1 is not listed, so it gets theme 2, the same as any unknown number.
    case 0: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 2;
    }
}

void AplicarEstilo(QWidget *ventana, bool aspectoPlano)
{
    if (!ventana)
        return;
    const maker::ArchivoIni ini;
    const QString usuario = maker::Sistema().NombreUsuario().toUpper();
    // The lookup name is the upper-case user, an underscore, the upper-case database and the
    // setting's name, e.g. user1 on db1 gives "USER1_DB1Font".
    const QString prefijo = usuario + u'_' + gDll.gDBName.toUpper();
    const QString fuente = ini.LeerValor(kArchivoIni, prefijo + QStringLiteral("Font"), QStringLiteral("Font"),
                                         QStringLiteral("Segoe UI"))
                               .trimmed();
    const QString tamano = ini.LeerValor(kArchivoIni, prefijo + QStringLiteral("FontSize"), QStringLiteral("FontSize"),
                                         QStringLiteral("9"))
                               .trimmed();
    // Defaults when nothing is stored: family "Segoe UI", size "9", style 4.
    const double estilo = vb::Val(ini.LeerValor(kArchivoIni, prefijo + QStringLiteral("Styles"),
                                                QStringLiteral("Styles"), QStringLiteral("4")));
    // A number beyond the style range keeps the previous style, as a failed read would.
    if (std::isfinite(estilo) && std::fabs(estilo) < 32767.5)
        EstiloActual = qint16(std::nearbyint(estilo));

    // The theme follows EstiloActual, so an out-of-range stored style leaves the previous style's
    // theme in force.
    const qint16 tema = TemaSegunEstilo(EstiloActual);
    // Only a descendant of type ui::SkinFramework named "SkinFramework1" receives the skin;
    // without one this step is skipped. The apply options keep their other bits and gain bit 1.
    if (auto *piel = ventana->findChild<ui::SkinFramework *>(QStringLiteral("SkinFramework1"))) {
        const SkinDeEstilo skin = SkinSegunEstilo(EstiloActual);
        piel->LoadSkin(skin.ruta, skin.ini);
        piel->setApplyOptions(piel->ApplyOptions() | 1);
        piel->ApplyWindow(ventana);
    }

    const QList<QWidget *> lista = controles(ventana);
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The window named FRMMdi and the configuration program keep their fonts and flat look
    // untouched; their growing bars still get the theme below.
    if (ventana->objectName().compare(QLatin1String("FRMMdi"), Qt::CaseInsensitive) != 0
        && programa.compare(kModuloConfiguracion, Qt::CaseInsensitive) != 0) {
        // The size text is parsed once for all controls.
        const double puntos = vb::Val(tamano);
        for (QWidget *w : lista) {
            const QString tipo = nombreTipo(w);
            if (kTiposConFuente.contains(tipo, Qt::CaseInsensitive))
                aplicarFuente(w, fuente, puntos);
            if (aspectoPlano)
                aplicarAspectoPlano(w, tipo);
        }
    }

    for (QWidget *w : lista) {
        if (!esBarraCreciente(w))
            continue;
        w->setProperty("Theme", int(tema));
        // If the bar has no invokable ApplyColorStyle(int), invokeMethod returns false and only
        // the Theme property is set.
        QMetaObject::invokeMethod(w, "ApplyColorStyle", Q_ARG(int, tema));
    }
}

QString RecursoIconoSuite()
{
    // The function-local static runs the registration on the first call only; later calls just
    // return the path.
    static const bool recursos = [] {
        cargarRecursosIcono();
        return true;
    }();
    Q_UNUSED(recursos);
    return QStringLiteral(":/ICONKORVANE");
}

void AplicarIconoYBarras(QWidget *ventana)
{
    if (!ventana)
        return;
    const QImage recurso = ui::leerImagen(RecursoIconoSuite());
    if (!recurso.isNull())
        ventana->setWindowIcon(QIcon(QPixmap::fromImage(recurso)));
    // When the resource image loaded, the icon set above already counts as the window's own, so
    // the file in the current folder is used only when the resource could not be read and the
    // window had no icon.
    if (!tieneIconoPropio(ventana) && QFile::exists(QStringLiteral("korvane.ico")))
        ventana->setWindowIcon(QIcon(QStringLiteral("korvane.ico")));
    // FlatToolbars is not handed on: neither button bar has a flat style of its own.
    if (QString::fromLatin1(ventana->metaObject()->className()).compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive) != 0)
        QCoreApplication::processEvents();
}
