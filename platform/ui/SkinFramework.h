#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace ui {

// The skin control a window carries (object name "SkinFramework1"). It knows the suite's five
// skins by the name of their file and renders each with a Qt style, a palette and a style sheet
// of its own: no skin file is read, so a missing "Styles" folder changes nothing.
// Controls that carry the dynamic property "aspectoPlano" = true take the skin's flat look.
class SkinFramework : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ApplyOptions READ ApplyOptions WRITE setApplyOptions)

public:
    enum class Piel { Office2007, Vista, WinXPLuna, WinXPRoyale, ITunes };

    explicit SkinFramework(QObject *parent = nullptr);

    // Chooses the skin named by the file (its last path component, any separator, any case:
    // "Vista.cjstyles", "WinXP.Luna.cjstyles", "WinXP.Royale.cjstyles", "iTunes" with
    // "Normalitunes.ini", "Office2007.cjstyles"). False, and the skin unchanged, for another name.
    Q_INVOKABLE bool LoadSkin(const QString &rutaSkin, const QString &archivoIni);
    // Renders the window and every control on it with the loaded skin.
    Q_INVOKABLE void ApplyWindow(QWidget *ventana) const;

    int ApplyOptions() const { return m_opciones; }
    void setApplyOptions(int opciones) { m_opciones = opciones; }

    Piel piel() const { return m_piel; }
    QString nombrePiel() const;

    static QPalette paleta(Piel piel);
    static QString hojaDeEstilo(Piel piel);
    // Black or white, whichever reads better on the background (by relative luminance).
    static QColor textoLegible(const QColor &fondo);

private:
    Piel m_piel = Piel::Office2007;
    int m_opciones = 0;
};

} // namespace ui
