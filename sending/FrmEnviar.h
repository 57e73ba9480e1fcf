#pragma once
// "Formulario Envio de eMail": one message with its attachments, composed here and sent by
// e-mail (SMTP or the Outlook program) or through the messaging service's web link. The caller
// sets the public members, writes the "Asunto" box (which loads the window) and shows it modally.
#include "sending/Contactos.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class CuadroImagen;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class UtilNet;

class FrmEnviar : public QDialog {
    Q_OBJECT
public:
    explicit FrmEnviar(QWidget *parent = nullptr);
    ~FrmEnviar() override;

    // The caller contract.
    QString IdEvento;
    bool desdeTablero = false;
    QString nroOt;
    bool seEnvio = false;
    bool MostrarAntes = false;
    QString ArchivoWeb;
    QString TC;
    QString IdComprobante;
    QString Cuenta;
    bool EnvioManual = false;
    QString archAdjunto;
    QString pTC;
    QString pIDCPTE;
    bool pSalir = false;
    bool pSilencioso = false;
    QVariant pAutomatico;
    // The link of the uploaded document, added to the messaging text.
    QString LinkDocumento;

    // The entry boxes by DataField ("De", "Para", "Asunto", "Mensaje", "RutaImagen"), without
    // regard to case; nullptr for another name. Reaching a box loads the window.
    QWidget *txtfields(const QString &dataField);
    // The text of a box by DataField; writing it loads the window first.
    QString texto(const QString &dataField);
    void setTexto(const QString &dataField, const QString &valor);

    void CargaMensaje();
    void Rtf_Html_EliminarTemp(const QString &ruta);
    void cmdSend_Click();
    void cmdExit_Click();
    void cmdSalir_Click();
    // F5 of the e-mail frame: recipients from the e-mail directory.
    void CmdConsultar_Click();
    // F5 of the messaging frame: the phone of one of the account's contacts.
    void cmdConsultarContacto_Click();
    // The contact boxes for the recipient; in the test-message mode also subject and body.
    void VerificarContacto();
    // Publishes a file on the web file server; the outcome goes to LinkDocumento.
    void uploadAdjuntoWeb(const QString &archivoOriginal, QString &nombreArchivo, QString &Ext, bool MantenerNombre,
                          bool EsContrato, bool EsPresupuesto);
    // With CambiarLink, the budget link in the message written anew for the recipient. Without,
    // the budget published: printed (when `Archivo` is blank) and PublicarPresupuesto.
    void ObtenerLink(const QString &Suc, const QString &Nro, const QString &Letra, bool CambiarLink, QString &Archivo,
                     QString &ArchivoAdjunto);
    // Publishes a printed budget: `ArchivoAdjunto` goes to the budgets folder of the web file
    // server and is recorded for the account, the message becomes the budget link, the file the
    // attachment, and the page print `Archivo` is deleted. A failed upload stops it there: no
    // record and no link, the window as it was. True when published.
    bool PublicarPresupuesto(const QString &Archivo, const QString &ArchivoAdjunto);
    void UtilNet1_click(const QString &BTag);
    // Picks the send mode as the method pictures do: e-mail (false) or messaging (true).
    void Image2_Click();
    void Image1_Click();
    bool ModoMensajeria() const;

    // Attachments and the messaging frame's picture.
    void CmdAbrir_Click();
    void cmdBrowse_Click();
    void CmdBuscar_Click();
    void cmdPegar_Click();
    void imglogo_DblClick();
    void cmdAbrirImg_Click();
    void CmdCopiar_Click();
    void AsignarFoto(const QString &Imagen);
    // The thumbnail of the working copy `Tmp`, uploaded through SubirImagen; `Tmp` ends as the
    // thumbnail's path, which the picture-path box takes.
    void GeneraThumb(QString &Tmp, const QString &sello);
    // Uploads a picture's thumbnail and leaves its link (or the failure's text) in LinkDocumento.
    std::function<void(const QString &archivo)> SubirImagen;
    QImage imglogo;

    QLineEdit *txtAttach = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *frameWhatsapp = nullptr;
    QGroupBox *frmEspera = nullptr;
    QList<QRadioButton *> optMetodoEnvio;
    QLabel *lblinfo2 = nullptr;
    QLabel *LblMailWSapp = nullptr;
    QLabel *lblProgress = nullptr;
    QListWidget *lstStatus = nullptr;
    QCheckBox *ChkAutomatico = nullptr;
    QLineEdit *TxtNombre = nullptr;
    QLineEdit *TxtCargo = nullptr;
    QLineEdit *TxtTelefono = nullptr;
    QLineEdit *txtParaWhatsapp = nullptr;
    QPlainTextEdit *txtMensajeWhatsapp = nullptr;
    QPushButton *cmdSend = nullptr;
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdEnviarWhatsapp = nullptr;
    QPushButton *cmdSalir = nullptr;
    QPushButton *CmdAbrir = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdPegar = nullptr;
    QPushButton *CmdBuscar = nullptr;
    QPushButton *cmdAbrirImg = nullptr;
    QPushButton *CmdCopiar = nullptr;
    QLabel *lblAviso = nullptr;
    CuadroImagen *PicLogo = nullptr;
    UtilNet *UtilNet1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The contact boxes' cue texts and the recipient box's contact look-up.
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void done(int r) override;

private:
    void Form_Load();
    void Form_Unload();
    void cargarCuentaYVista();
    void prepararBarra();
    QString guiaDe(const QLineEdit *caja) const;
    void colorGuia(QLineEdit *caja);
    void ponerContacto(const CajasContacto &cajas);
    void cmdEnviarWhatsapp_Click();
    void subirAdjuntos();
    void mostrarImagen(const QImage &imagen);
    // The working copy shown, its thumbnail made and uploaded, the link added to the message.
    void subirCopia(QString copia, const QString &sello);

    QList<QWidget *> m_txtfields;
    bool m_cargado = false;
    bool m_descargado = false;
    bool m_salidaMensajeria = false;
    QString m_generaLinkPresupuesto;
};

// The messaging text made from the e-mail's message, subject and document link: the HTML
// link pieces taken out, every line CR LF.
QString TextoMensajeria(const QString &mensaje, const QString &asunto, const QString &linkDocumento);

// The cheque window's hand-over: the report file becomes a PDF attachment, the window's
// caption the subject, and the window is shown modally.
void EnviarReporteCheques(const QString &archAdjunto, const QString &asunto, bool mostrarAntes);
