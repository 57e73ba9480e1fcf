#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class cFTP;
class QTreeWidgetItem;
namespace Ui {
class frmMainFTP;
}

// The interactive FTP window: connects with the typed server ("host" or "host:port"), user and
// password, lists the remote folder, moves through folders, downloads, uploads, renames and
// deletes files and creates and deletes folders. The last good login is kept in the user's
// settings under "ZADADArozari"/"Settings", the password sealed with the credentials key.
class frmMainFTP : public QWidget {
    Q_OBJECT
public:
    explicit frmMainFTP(QWidget *parent = nullptr);
    ~frmMainFTP() override;

    cFTP *mFTP = nullptr;

    // Port when the server box names none.
    static constexpr quint16 kPuertoPorDefecto = 21;

    // Attribute text of a listing entry: " A ", " C ", ... or " - " for each flag.
    static QString TextoAtributos(const class cDirItem &item);

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void TxtDir_Enter();
    void RefrescarLista();
    void lv_DblClick();
    void cmdDownload_Click();
    void cmdUpload_Click();
    void cmdDelete_Click();
    void cmdRename_Click();
    void cmdCreateDir_Click();
    void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

    // The selected row other than ".."; nullptr when there is none.
    QTreeWidgetItem *FilaElegida() const;
    static bool EsCarpeta(const QTreeWidgetItem *fila);
    // After a transfer: false, and the window closes, when it was asked to close meanwhile.
    bool SigueAbierta();
    // Shows the bar, runs the transfer when the dialog gave a name and tells how it went
    // ("<hecho><seconds><unidad>"); false when the window closed meanwhile.
    bool Transferir(bool conNombre, const std::function<bool()> &transferencia, const QString &hecho,
                    const QString &unidad);
    // False when the window closed during the download.
    bool Bajar(const QTreeWidgetItem *fila);

    std::unique_ptr<Ui::frmMainFTP> ui;
    QIcon m_iconoCarpeta;
    QIcon m_iconoArchivo;
    bool m_cerrarAlTerminar = false;
};
