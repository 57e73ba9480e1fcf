#pragma once
// "Ver imagen": one picture file shown fitted and centred, redrawn whenever the window's size
// changes.

#include <QDialog>
#include <QImage>

class CuadroImagen;

class FrmImgNew : public QDialog {
    Q_OBJECT
public:
    explicit FrmImgNew(QWidget *parent = nullptr);

    QString pImagen; // absolute, or relative to the application folder

    QImage Image1;                     // the loaded picture
    CuadroImagen *Picture1 = nullptr;  // where it is drawn: the window's inner area

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    bool m_cargado = false;
    float m_anchoTw = 0; // size in twips, so that the 10-twip growth of each activation adds up
    float m_altoTw = 0;
};
