/*
 * Drives the FTP window: the constructor builds the form and wires its buttons, list and option
 * boxes to handlers, and Form_Load creates the cFTP client and restores the saved server, user and
 * unsealed password. Connecting splits an optional port off the server text, logs in, moves to the
 * root, fills the list and only then saves the login. RefrescarLista rebuilds the tree from the
 * client's listing and tags each row as folder or file under a custom data role, which the
 * double-click, download, rename and delete handlers read. Downloads and uploads go through
 * Transferir, which times them, reports the result and, through SigueAbierta, completes a close
 * asked for while the transfer ran.
 */
#include "ftp/frmMainFTP.h"

#include "ftp/FrmMsg.h"
#include "ftp/cFTP.h"
#include "ftp/modFTP.h"
#include "platform/maker/Credenciales.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Format.h"
#include "ui_frmMainFTP.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QStyle>

namespace {

// The same name serves as both organization and application of the user-scope settings.
const QString kAplicacion = QStringLiteral("ZADADArozari");
const QString kSeccion = QStringLiteral("Settings");
const QString kPadre = QStringLiteral("..");
// Data role on column 0 holding whether a row is a folder, so folder handling never depends on the
// row's text or icon.
constexpr int kRolCarpeta = Qt::UserRole + 1;

// Callers open the kSeccion group themselves before reading or writing keys.
QSettings ajustes()
{
    return QSettings(QSettings::UserScope, kAplicacion, kAplicacion);
}

} // namespace

frmMainFTP::frmMainFTP(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmMainFTP>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    // Integer division gives widths of 200, 100, 133 and 100 pixels.
    ui->lv->setColumnWidth(0, 3000 / 15);
    ui->lv->setColumnWidth(1, 1500 / 15);
    ui->lv->setColumnWidth(2, 2000 / 15);
    ui->lv->setColumnWidth(3, 1500 / 15);
    m_iconoCarpeta = style()->standardIcon(QStyle::SP_DirIcon);
    m_iconoArchivo = style()->standardIcon(QStyle::SP_FileIcon);
    // Double clicks on the viewport's empty area reach eventFilter; itemDoubleClicked only fires
    // on rows.
    ui->lv->viewport()->installEventFilter(this);

    connect(ui->cmdConnect, &QPushButton::clicked, this, &frmMainFTP::cmdConnect_Click);
    connect(ui->cmdDisconnect, &QPushButton::clicked, this, &frmMainFTP::cmdDisconnect_Click);
    connect(ui->cmdRefresh, &QPushButton::clicked, this, &frmMainFTP::RefrescarLista);
    connect(ui->cmdDownload, &QPushButton::clicked, this, &frmMainFTP::cmdDownload_Click);
    connect(ui->cmdUpload, &QPushButton::clicked, this, &frmMainFTP::cmdUpload_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmMainFTP::cmdDelete_Click);
    connect(ui->cmdRename, &QPushButton::clicked, this, &frmMainFTP::cmdRename_Click);
    connect(ui->cmdCreateDir, &QPushButton::clicked, this, &frmMainFTP::cmdCreateDir_Click);
    connect(ui->lv, &QTreeWidget::itemDoubleClicked, this, [this] { lv_DblClick(); });
    connect(ui->TxtDir, &QLineEdit::returnPressed, this, &frmMainFTP::TxtDir_Enter);
    // The option buttons only call the client; the client's own flags are what transfers use.
    connect(ui->optActive, &QRadioButton::clicked, this, [this] { mFTP->SetModeActive(); });
    connect(ui->optPassive, &QRadioButton::clicked, this, [this] { mFTP->SetModePassive(); });
    connect(ui->optAscii, &QRadioButton::clicked, this, [this] { mFTP->SetTransferASCII(); });
    connect(ui->optBin, &QRadioButton::clicked, this, [this] { mFTP->SetTransferBinary(); });
    Form_Load();
}

frmMainFTP::~frmMainFTP() = default;

void frmMainFTP::Form_Load()
{
    // Parented to the window, so it is deleted with it; it must exist before anything below or any
    // handler touches mFTP.
    mFTP = new cFTP(this);
    connect(mFTP, &cFTP::FileTransferProgress, this, &frmMainFTP::mFTP_FileTransferProgress);
    QSettings s = ajustes();
    s.beginGroup(kSeccion);
    ui->txtServer->setText(s.value(QStringLiteral("Server")).toString());
    ui->txtUser->setText(s.value(QStringLiteral("User")).toString());
    // A password that cannot be unsealed (another installation's key) is simply not offered.
    ui->txtPassword->setText(maker::descifrarCredencial(s.value(QStringLiteral("Password")).toString()));
    // Set explicitly so the checked options below match the client, whatever its defaults are.
    mFTP->SetModePassive();
    mFTP->SetTransferBinary();
    // The options show the modes the client is really in.
    ui->optPassive->setChecked(true);
    ui->optBin->setChecked(true);
    setWindowTitle(QStringLiteral("No Conectado."));
}

// CloseConnection cancels a running transfer first; the transfer's caller then reaches
// SigueAbierta, which calls close() again, and this time Transfiriendo is false so the close is
// accepted.
void frmMainFTP::closeEvent(QCloseEvent *evento)
{
    if (mFTP->Transfiriendo()) {
        // The transfer runs further down the stack: cancel it and close once it has unwound.
        m_cerrarAlTerminar = true;
        mFTP->CloseConnection();
        evento->ignore();
        return;
    }
    mFTP->CloseConnection();
    evento->accept();
}

bool frmMainFTP::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click off the rows acts as the list's double click too (a row's comes as itemDoubleClicked).
    if (objeto == ui->lv->viewport() && evento->type() == QEvent::MouseButtonDblClick &&
        !ui->lv->itemAt(static_cast<QMouseEvent *>(evento)->position().toPoint()))
        lv_DblClick();
    return QWidget::eventFilter(objeto, evento);
}

// Example: "host:2121" gives index 4, one colon, port 2121 and server "host". "host:" fails toUInt
// and is refused; ":21" (colon at 0) and text with several colons are not split and use port 21.
// Ports 0 and above 65535 are refused before any connection.
void frmMainFTP::cmdConnect_Click()
{
    // "host" or "host:port"
    QString servidor = ui->txtServer->text().trimmed();
    quint16 puerto = kPuertoPorDefecto;
    bool puertoValido = true;
    const qsizetype dosPuntos = servidor.lastIndexOf(u':');
    if (dosPuntos > 0 && servidor.count(u':') == 1) {
        const uint p = servidor.mid(dosPuntos + 1).toUInt(&puertoValido);
        puertoValido = puertoValido && p > 0 && p <= 65535;
        puerto = quint16(p);
        servidor.truncate(dosPuntos);
    }
    if (!puertoValido ||
        !mFTP->OpenConnection(servidor, ui->txtUser->text(), ui->txtPassword->text(), puerto)) {
        ui::MsgBox(QStringLiteral("No se pudo conectar"), ui::vbCritical, QStringLiteral("Aviso al Operador"));
        return;
    }
    // The title keeps the typed text, port included.
    mFTP->SetFTPDirectory(QStringLiteral("/"));
    setWindowTitle(QStringLiteral("Conectado a ") + ui->txtServer->text() + QStringLiteral(" como ") +
                   ui->txtUser->text() + QStringLiteral(" a la hora: ") +
                   vb::Format(QDateTime::currentDateTime(), QStringLiteral("General Date")));
    RefrescarLista();
    // Saved only after a successful login, so a failed attempt never overwrites the kept login.
    QSettings s = ajustes();
    s.beginGroup(kSeccion);
    s.setValue(QStringLiteral("Server"), ui->txtServer->text());
    s.setValue(QStringLiteral("User"), ui->txtUser->text());
    const QString sellada = maker::cifrarCredencial(ui->txtPassword->text());
    // An empty sealed text means sealing failed; the old value is removed rather than the password
    // stored in the clear.
    if (sellada.isEmpty())
        s.remove(QStringLiteral("Password")); // never kept in the clear
    else
        s.setValue(QStringLiteral("Password"), sellada);
}

void frmMainFTP::cmdDisconnect_Click()
{
    mFTP->CloseConnection();
    ui->lv->clear();
    setWindowTitle(QStringLiteral("No Conectado"));
}

void frmMainFTP::TxtDir_Enter()
{
    if (mFTP->SetFTPDirectory(ui->TxtDir->text()))
        RefrescarLista();
}

// Nine flags in fixed order, three characters each, so the text is always 27 characters; a
// read-only folder gives " -  -  D  -  -  -  R  -  - ".
QString frmMainFTP::TextoAtributos(const cDirItem &item)
{
    const QList<QPair<bool, char>> marcas{{item.Archive, 'A'},  {item.Compressed, 'C'}, {item.Directory, 'D'},
                                          {item.Hidden, 'H'},   {item.Normal, 'N'},     {item.Offline, 'O'},
                                          {item.ReadOnly, 'R'}, {item.System, 'S'},     {item.Temporary, 'T'}};
    QString texto;
    for (const auto &m : marcas)
        texto += m.first ? QStringLiteral(" %1 ").arg(QChar::fromLatin1(m.second)) : QStringLiteral(" - ");
    return texto;
}

// The listing's return value is ignored; the rows come from Directory(), which is empty rather
// than missing when there is no listing.
void frmMainFTP::RefrescarLista()
{
    ui->TxtDir->setText(mFTP->GetFTPDirectory().trimmed());
    mFTP->GetDirectoryListing(QStringLiteral("*.*"));
    ui->lv->clear();
    // The ".." row always comes first and is tagged as a folder, so double-clicking it passes ".."
    // to SetFTPDirectory.
    auto *padre = new QTreeWidgetItem(ui->lv, QStringList{kPadre});
    padre->setIcon(0, m_iconoCarpeta);
    padre->setData(0, kRolCarpeta, true);
    // Each row keeps whether it is a folder: two names that differ only in case are two rows.
    for (const cDirItem &e : mFTP->Directory()) {
        auto *fila = new QTreeWidgetItem(ui->lv, QStringList{e.Filename});
        fila->setData(0, kRolCarpeta, e.Directory);
        if (e.Directory) {
            fila->setIcon(0, m_iconoCarpeta);
            fila->setText(1, QStringLiteral("< DIRECTORIO >"));
        } else {
            // Only file rows get size, date and attributes; folder rows leave columns 2 and 3
            // blank.
            fila->setIcon(0, m_iconoArchivo);
            fila->setText(1, QString::number(e.FileSize));
            fila->setText(2, vb::Format(FechaDeValor(e.LastWriteTime), QStringLiteral("General Date")));
            fila->setText(3, TextoAtributos(e));
        }
    }
}

// Only the first selected row counts; the ".." row is excluded by its text so download, rename and
// delete never act on it.
QTreeWidgetItem *frmMainFTP::FilaElegida() const
{
    const QList<QTreeWidgetItem *> elegidas = ui->lv->selectedItems();
    if (elegidas.isEmpty() || elegidas.first()->text(0) == kPadre)
        return nullptr;
    return elegidas.first();
}

bool frmMainFTP::EsCarpeta(const QTreeWidgetItem *fila) { return fila->data(0, kRolCarpeta).toBool(); }

// The flag is cleared before close() so the re-entered closeEvent does not defer again.
bool frmMainFTP::SigueAbierta()
{
    if (!m_cerrarAlTerminar)
        return true;
    m_cerrarAlTerminar = false;
    ui->pb->hide();
    close();
    return false;
}

// With nothing selected the double click just refreshes; otherwise it acts on the first selected
// row, even when the click landed off the rows.
void frmMainFTP::lv_DblClick()
{
    const QList<QTreeWidgetItem *> elegidas = ui->lv->selectedItems();
    if (elegidas.isEmpty()) {
        RefrescarLista();
        return;
    }
    QTreeWidgetItem *fila = elegidas.first();
    if (EsCarpeta(fila)) {
        mFTP->SetFTPDirectory(fila->text(0));
        RefrescarLista();
        return;
    }
    // Short-circuit: a window closed during the download is not touched again.
    if (Bajar(fila) && mFTP->Conectado())
        RefrescarLista();
}

void frmMainFTP::cmdDownload_Click()
{
    QTreeWidgetItem *fila = FilaElegida();
    if (!fila || EsCarpeta(fila))
        return;
    Bajar(fila);
}

// Without a name nothing runs: the bar flashes, the list refreshes and the result is true.
bool frmMainFTP::Transferir(bool conNombre, const std::function<bool()> &transferencia, const QString &hecho,
                            const QString &unidad)
{
    ui->pb->show();
    QElapsedTimer reloj;
    reloj.start();
    // A cancelled dialog gives no name, and nothing is transferred.
    if (conNombre) {
        const bool ok = transferencia();
        // Checked before any message box, because the window may have been asked to close while
        // the transfer ran.
        if (!SigueAbierta())
            return false;
        if (!ok)
            ui::MsgBox(mFTP->GetLastErrorMessage());
        else
            ui::MsgBox(hecho + vb::Format(reloj.elapsed() / 1000.0, QStringLiteral("###,##0.00")) + unidad);
    }
    ui->pb->hide();
    // Disconnected while the transfer ran: the list stays empty.
    if (mFTP->Conectado())
        RefrescarLista();
    return true;
}

// The save dialog suggests the remote name; an empty (cancelled) answer skips the transfer.
bool frmMainFTP::Bajar(const QTreeWidgetItem *fila)
{
    QString remoto = fila->text(0);
    QString local = ui::guardarArchivo(QStringLiteral("Guardar archivo"), remoto, QString()).trimmed();
    // The lambda captures the locals by reference; this is sound because Transferir runs it before
    // Bajar returns, and FTPDownloadFile may trim them in place.
    return Transferir(
        !local.isEmpty(), [&] { return mFTP->FTPDownloadFile(local, remoto); },
        QStringLiteral("Bajada completada en "), QStringLiteral(" Segundos."));
}

void frmMainFTP::cmdUpload_Click()
{
    QString local = ui::abrirArchivo(QStringLiteral("Subir archivo"), QString(), QString());
    // A cancelled dialog gives an empty path and so an empty name; otherwise only the file name,
    // without its folder, is sent as the remote name.
    QString remoto = QFileInfo(local).fileName().trimmed();
    Transferir(
        !remoto.isEmpty(), [&] { return mFTP->FTPUploadFile(local, remoto); },
        QStringLiteral("Subida de archivos completa en "), QStringLiteral(" segundos."));
}

void frmMainFTP::cmdDelete_Click()
{
    QTreeWidgetItem *fila = FilaElegida();
    if (!fila)
        return;
    const QString nombre = fila->text(0);
    if (ui::MsgBox(QStringLiteral("Esta usted seguro que desea eliminar") + nombre + u'?', ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Delete?")) != ui::vbYes)
        return;
    // The row's folder tag picks the command; the list refreshes only after a success.
    if (EsCarpeta(fila)) {
        if (!mFTP->RemoveFTPDirectory(nombre)) {
            ui::MsgBox(mFTP->GetLastErrorMessage());
            return;
        }
        ui::MsgBox(QStringLiteral("El directorio ") + nombre + QStringLiteral(" fue eliminado correctamente"),
                   ui::vbInformation);
    } else {
        if (!mFTP->DeleteFTPFile(nombre)) {
            ui::MsgBox(mFTP->GetLastErrorMessage());
            return;
        }
        ui::MsgBox(QStringLiteral("El Archivo ") + nombre + QStringLiteral(" fue eliminado correctamente."),
                   ui::vbInformation);
    }
    RefrescarLista();
}

void frmMainFTP::cmdRename_Click()
{
    QTreeWidgetItem *fila = FilaElegida();
    // Only files are renamed; folder rows are ignored.
    if (!fila || EsCarpeta(fila))
        return;
    const QString nuevo =
        ui::InputBox(QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:")).trimmed();
    // Blank or cancelled input aborts before any command is sent.
    if (nuevo.isEmpty())
        return;
    if (!mFTP->RenameFTPFile(fila->text(0), nuevo)) {
        ui::MsgBox(mFTP->GetLastErrorMessage());
        return;
    }
    ui::MsgBox(QStringLiteral("Se ha renombrado al archivo correctamente"));
    RefrescarLista();
}

void frmMainFTP::cmdCreateDir_Click()
{
    const QString nombre = ui::InputBox(QStringLiteral("Por Favor ingrese el nombre para el directorio:")).trimmed();
    if (nombre.isEmpty())
        return;
    if (!mFTP->CreateFTPDirectory(nombre)) {
        ui::MsgBox(mFTP->GetLastErrorMessage());
        return;
    }
    ui::MsgBox(QStringLiteral("El Directorio ") + nombre + QStringLiteral(" fue creado correctamente"),
               ui::vbInformation);
    RefrescarLista();
}

// Both FrmMsg's bar and this window's get the limits on every event; the value is set only while
// bytes remain, so the final event (current equal to total) sets only the limits.
void frmMainFTP::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes)
{
    QProgressBar *barras[] = {FrmMsg::Instancia()->pb, ui->pb};
    for (QProgressBar *pb : barras) {
        BarraLimites(pb, lTotalBytes);
        if (lCurrentBytes < lTotalBytes)
            BarraValor(pb, lCurrentBytes, lTotalBytes);
    }
}
