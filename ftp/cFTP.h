#pragma once

#include "ftp/cDirList.h"
#include "platform/net/FtpTransporte.h"

#include <QObject>
#include <QString>

#include <memory>

// The suite's FTP client: one session with one server at a time. Every operation answers with a
// plain result and never raises; the reason of the last failure is GetLastErrorMessage().
// Block transfers yield to the event loop after every 255-byte block; while one runs, every
// other operation is refused with its own text, and CloseConnection cancels it first.
class cFTP : public QObject {
    Q_OBJECT
public:
    explicit cFTP(QObject *parent = nullptr);
    ~cFTP() override;

    // True: a server's reply is not written to FrmMsg, and block transfers show their progress on
    // FrmNotificacionRecepcioon instead of FrmMsg.
    bool OcultarMsg = false;

    // The last listing; an empty one when there is none.
    const cDirList &Directory();
    QString GetLastErrorMessage() const { return m_ultimoError; }

    void CloseConnection();
    bool SimpleFTPPutFile(const QString &sLocal, const QString &sRemote);
    bool RenameFTPFile(const QString &sExisting, const QString &sNewName);
    bool CreateFTPDirectory(const QString &sDirectory);
    bool RemoveFTPDirectory(const QString &sDirectory);
    bool DeleteFTPFile(const QString &sRemote);
    // Logs in at once; a held connection is closed first.
    bool OpenConnection(const QString &sServer, const QString &sUser, const QString &sPassword,
                        quint16 sPort = 21);
    // Both names are trimmed in place first.
    bool FTPUploadFile(QString &sLocal, QString &sRemote);
    // "<done> de <total> MB", two decimals, the regional marks.
    static QString MuestraMB(qint64 sum, qint64 size);
    bool FTPDownloadFile(QString &sLocal, QString &sRemote);
    bool SimpleFTPGetFile(const QString &sLocal, const QString &sRemote);
    // The current remote folder; empty on failure.
    QString GetFTPDirectory();
    bool SetFTPDirectory(const QString &sDir);
    // Creates every missing level of a "/"-separated path, from the root; ends in its deepest level.
    void FtpCreaArbolDirectorios(const QString &sDir);
    // Size of a remote file: -1 no such file, -2 the query failed.
    qint64 GetFTPFileSize(const QString &sFile);
    // The entries of the current folder that match a pattern ("*.*" all); nullptr when none
    // matches or the listing failed.
    const cDirList *GetDirectoryListing(const QString &sFilter);
    void SetTransferASCII() { m_ascii = true; }
    void SetTransferBinary() { m_ascii = false; }
    void SetModeActive() { m_pasivo = false; }
    void SetModePassive() { m_pasivo = true; }

    // Seconds allowed to connect, for a reply and for a stalled transfer (30 at creation).
    void SetTiempoEspera(int segundos) { m_red.setTiempoEspera(segundos); }

    bool Conectado() const { return m_red.conectado() && !m_cerrarAlTerminar; }
    bool Transfiriendo() const { return m_transfiriendo; }
    bool Pasivo() const { return m_pasivo; }
    bool Ascii() const { return m_ascii; }

    // Windows-style name pattern ("*", "?", "*.*" for every name), without regard to case.
    static bool CoincideConPatron(const QString &nombre, const QString &patron);

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    void FormatearErrorFTP(qint32 codigo, const QString &etiqueta);
    void FalloDelTransporte(const QString &etiqueta);
    void FalloPropio(const QString &etiqueta, qint32 codigo, const QString &texto);
    // False, with its text, while a transfer runs.
    bool Disponible(const QString &etiqueta);
    QString Ruta(const QString &nombre) const;
    bool Comando(const QString &etiqueta, const QStringList &lineas);
    // A block done: the event loop runs, the bar moves, the event is raised.
    void Bloque(qint64 hechos, qint64 total, bool subida);
    void TerminarTransferencia();

    net::FtpTransporte m_red;
    QString m_carpeta = QStringLiteral("/");
    bool m_ascii = true;
    bool m_pasivo = false;
    QString m_ultimoError;
    std::unique_ptr<cDirList> m_listado;
    bool m_transfiriendo = false;
    bool m_cancelar = false;
    bool m_cerrarAlTerminar = false;
};
