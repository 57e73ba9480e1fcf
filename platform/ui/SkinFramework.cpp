/*
 * Maps each skin to one fixed set of colours and turns that set into a Qt palette and a style
 * sheet. LoadSkin only chooses the skin from a file name; ApplyWindow does the rendering, so a
 * window shows a newly loaded skin only after ApplyWindow runs on it again. ApplyWindow puts one
 * shared Fusion style on the window and its current children, then sets the palette and the sheet.
 * The font substitutions and that style are created once per process, in function-local statics.
 * Any Piel that no case matches gets the Office2007 values, both in colores and in nombrePiel.
 */
#include "platform/ui/SkinFramework.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

// The colours of one skin.
struct Colores {
    const char *ventana;      // window background
    const char *texto;        // window text
    const char *botonArriba;  // button gradient, top
    const char *botonAbajo;   // button gradient, bottom
    const char *borde;        // borders of buttons and boxes
    const char *resalte;      // selection and hovered button; its text reads on it at 4.5:1 or more
    const char *textoResalte; // text on the selection
    int radio;                // button corner radius, pixels
};

// Office2007 breaks out of the switch, so it shares the final return with any value outside the
// enum.
Colores colores(SkinFramework::Piel piel)
{
    switch (piel) {
    case SkinFramework::Piel::Vista:
        return {"#f0f0f0", "#000000", "#f6f6f6", "#dadada", "#707070", "#0057ad", "#ffffff", 3};
    case SkinFramework::Piel::WinXPLuna:
        return {"#ece9d8", "#000000", "#ffffff", "#d6d0c5", "#003c74", "#2558ab", "#ffffff", 3};
    case SkinFramework::Piel::WinXPRoyale:
        return {"#ebebeb", "#000000", "#fdfdfd", "#dcdcdc", "#335ea8", "#335ea8", "#ffffff", 3};
    case SkinFramework::Piel::ITunes:
        return {"#d6d6d6", "#1a1a1a", "#fbfbfb", "#bdbdbd", "#7a7a7a", "#2b66c0", "#ffffff", 8};
    case SkinFramework::Piel::Office2007:
        break;
    }
    return {"#d5e4f2", "#15428b", "#f5f9fd", "#c9dbee", "#8db2e3", "#ffd966", "#000000", 2};
}

// The desktop fonts the suite's windows name, drawn with fonts of the same width found here.
void sustituirFuentes()
{
    // The lambda runs once, on the first call, under the language's rule for function-local
    // statics. Later ApplyWindow calls do not register the substitutions again.
    static const bool hecho = [] {
        for (const char *fuente : {"Segoe UI", "MS Sans Serif", "Tahoma"})
            QFont::insertSubstitutions(QString::fromLatin1(fuente),
                                       {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                        QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    Q_UNUSED(hecho);
}

QStyle *estiloBase()
{
    // Fusion is created on the first call and parented to the application object, so it lives as
    // long as qApp and every skinned window shares it. If the factory offers no Fusion style, the
    // null pointer is kept and ApplyWindow leaves each widget's own style in place.
    static QStyle *const estilo = [] {
        QStyle *s = QStyleFactory::create(QStringLiteral("Fusion"));
        if (s)
            s->setParent(qApp);
        return s;
    }();
    return estilo;
}

} // namespace

SkinFramework::SkinFramework(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("SkinFramework1"));
}

bool SkinFramework::LoadSkin(const QString &rutaSkin, const QString &archivoIni)
{
    QString nombre = rutaSkin;
    // Backslashes become slashes before the last component is taken, so "C:\Styles\Vista.cjstyles"
    // and "styles/VISTA.CJSTYLES" both reduce to "vista.cjstyles". The iTunes skin is named
    // without an extension, and only that case also checks the ini name.
    nombre.replace(u'\\', u'/');
    nombre = nombre.section(u'/', -1).toLower();
    Piel piel;
    if (nombre == QLatin1String("vista.cjstyles"))
        piel = Piel::Vista;
    else if (nombre == QLatin1String("winxp.luna.cjstyles"))
        piel = Piel::WinXPLuna;
    else if (nombre == QLatin1String("winxp.royale.cjstyles"))
        piel = Piel::WinXPRoyale;
    else if (nombre == QLatin1String("itunes") && archivoIni.compare(QLatin1String("Normalitunes.ini"), Qt::CaseInsensitive) == 0)
        piel = Piel::ITunes;
    else if (nombre == QLatin1String("office2007.cjstyles"))
        piel = Piel::Office2007;
    else
        return false;
    // Reached only on a match; the early return above leaves the previous skin in place.
    m_piel = piel;
    return true;
}

QString SkinFramework::nombrePiel() const
{
    switch (m_piel) {
    case Piel::Vista: return QStringLiteral("Vista");
    case Piel::WinXPLuna: return QStringLiteral("WinXP.Luna");
    case Piel::WinXPRoyale: return QStringLiteral("WinXP.Royale");
    case Piel::ITunes: return QStringLiteral("iTunes");
    case Piel::Office2007: break;
    }
    return QStringLiteral("Office2007");
}

// Text, Base and ButtonText are fixed to black or white on every skin, so only the window,
// button-face and selection colours come from the table. AlternateBase is the window colour made
// 6% lighter.
QPalette SkinFramework::paleta(Piel piel)
{
    const Colores c = colores(piel);
    QPalette p;
    p.setColor(QPalette::Window, QColor(QLatin1String(c.ventana)));
    p.setColor(QPalette::WindowText, QColor(QLatin1String(c.texto)));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(QLatin1String(c.ventana)).lighter(106));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(QLatin1String(c.botonAbajo)));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(QLatin1String(c.resalte)));
    p.setColor(QPalette::HighlightedText, QColor(QLatin1String(c.textoResalte)));
    return p;
}

QString SkinFramework::hojaDeEstilo(Piel piel)
{
    // Placeholders, in order: %1 top and %2 bottom of the gradient (%2 is also the pressed and
    // flat background), %3 border, %4 radius, %5 highlight (hover border and selection), %6 the
    // window colour darkened by 30% for the inset boxes, %7 selection text and %8 the skin's text
    // colour. The focus rule keeps the button's size: a 1px border with 1px/6px padding takes the
    // same room as a 2px border with 0px/5px padding.
    const Colores c = colores(piel);
    const QString borde = QLatin1String(c.borde);
    const QString resalte = QLatin1String(c.resalte);
    const QString radio = QString::number(c.radio);
    // Raised buttons and sunken boxes; the flat look draws both with a single line.
    return QStringLiteral(
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border: 1px solid %3; border-radius: %4px; padding: 1px 6px; color: black; }"
               "QPushButton:hover { border: 1px solid %5; }"
               "QPushButton:pressed { background: %2; }"
               "QPushButton:disabled { color: #8c8c8c; }"
               "QPushButton[aspectoPlano=\"true\"] { background: %2; border-radius: 0px; }"
               // The button that Enter would press shows it: a heavier line in the skin's text colour.
               "QPushButton:focus { border: 2px solid %8; padding: 0px 5px; }"
               "QLineEdit { background: white; border: 2px inset %6; }"
               "QLineEdit[aspectoPlano=\"true\"] { border: 1px solid %3; }"
               "QComboBox[aspectoPlano=\"true\"] { background: white; border: 1px solid %3; padding: 0px 4px; }"
               "QListWidget, QListView, QTreeView, QTableView { background: white; border: 1px solid %3; }"
               "QLineEdit, QComboBox, QListWidget, QListView, QTreeView, QTableView"
               " { selection-background-color: %5; selection-color: %7; }")
        .arg(QLatin1String(c.botonArriba), QLatin1String(c.botonAbajo), borde, radio, resalte,
             QColor(QLatin1String(c.ventana)).darker(130).name(), QLatin1String(c.textoResalte),
             QLatin1String(c.texto));
}

QColor SkinFramework::textoLegible(const QColor &fondo)
{
    // This is the sRGB linearisation. Mid grey 0.5 gives ((0.5+0.055)/1.055)^2.4 ≈ 0.214 on each
    // channel, so its luminance is 0.214. That is above 0.179, so the text is black.
    const auto lineal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminancia =
        0.2126 * lineal(fondo.redF()) + 0.7152 * lineal(fondo.greenF()) + 0.0722 * lineal(fondo.blueF());
    // Contrast with black is (L + 0.05) / 0.05, with white 1.05 / (L + 0.05): equal at L = 0.179.
    return luminancia > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

void SkinFramework::ApplyWindow(QWidget *ventana) const
{
    // A null window is ignored.
    if (!ventana)
        return;
    sustituirFuentes();
    if (QStyle *estilo = estiloBase()) {
        ventana->setStyle(estilo);
        // Only the widgets existing at this moment are given the style; widgets added to the
        // window later are not reached by this loop.
        for (QWidget *w : ventana->findChildren<QWidget *>())
            w->setStyle(estilo);
    }
    ventana->setPalette(paleta(m_piel));
    // This makes the palette's Window colour paint the window's background.
    ventana->setAutoFillBackground(true);
    // The sheet is set last, after the style and the palette it is drawn over.
    ventana->setStyleSheet(hojaDeEstilo(m_piel));
}

} // namespace ui
