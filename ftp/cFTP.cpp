/*
 * Gives an FTP session a WinINet-style interface over m_red. Each call first refuses to run during
 * a transfer, resolves remote names against the tracked folder m_carpeta with Ruta, and on failure
 * leaves a text built from a label and a code in m_ultimoError. FTPUploadFile and FTPDownloadFile
 * move data in 255-byte steps, drive the bar of the wait window, or of the notification window
 * when OcultarMsg is set, and emit FileTransferProgress. Bloque processes events, so user actions
 * can run mid-transfer; CloseConnection then only marks the transfer for cancelling, and
 * TerminarTransferencia closes once it unwinds.
 */
#include "ftp/cFTP.h"

#include "ftp/FrmMsg.h"
#include "ftp/modFTP.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>


namespace {

// WinINet's codes for the failures callers tell apart.
constexpr qint32 kTiempoAgotado = 12002;
constexpr qint32 kRespuestaDelServidor = 12003;
constexpr qint32 kNombreNoResuelto = 12007;
constexpr qint32 kCancelada = 12017;
constexpr qint32 kSinConexion = 12018;
constexpr qint32 kOcupado = 12019;
constexpr qint32 kNoConecta = 12029;
constexpr qint32 kInterrumpida = 12030;
// Local file failures keep the system's codes.
constexpr qint32 kArchivoNoEncontrado = 2;
constexpr qint32 kErrorDeEscritura = 29;
constexpr qint32 kErrorDeLectura = 30;

// Step size for upload reads, download writes and progress updates.
constexpr qint64 kBloque = 255;

// Gives empty text for codes without an entry, including the server-reply and local-file codes,
// which get their text elsewhere.
QString mensajeDe(qint32 codigo)
{
    switch (codigo) {
    case kTiempoAgotado: return QStringLiteral("Se agotó el tiempo de espera de la operación.");
    case kNombreNoResuelto: return QStringLiteral("No se pudo resolver el nombre del servidor.");
    case kCancelada: return QStringLiteral("La operación fue cancelada.");
    case kSinConexion: return QStringLiteral("No hay una conexión abierta con el servidor.");
    case kOcupado: return QStringLiteral("Hay una transferencia en curso; espere a que termine.");
    case kNoConecta: return QStringLiteral("No se pudo establecer la conexión con el servidor.");
    case kInterrumpida: return QStringLiteral("Se interrumpió la conexión con el servidor.");
    default: return QString();
    }
}

qint32 codigoDe(net::FtpFallo f)
{
    switch (f) {
    case net::FtpFallo::Servidor: return kRespuestaDelServidor;
    case net::FtpFallo::NoConecta: return kNoConecta;
    case net::FtpFallo::TiempoAgotado: return kTiempoAgotado;
    case net::FtpFallo::NombreNoResuelto: return kNombreNoResuelto;
    case net::FtpFallo::Cancelado: return kCancelada;
    case net::FtpFallo::SinConexion: return kSinConexion;
    case net::FtpFallo::Ocupado: return kOcupado;
    case net::FtpFallo::ConexionInterrumpida:
    case net::FtpFallo::Ninguno: break;
    }
    // ConexionInterrumpida and Ninguno both end here, so a failure with no recorded cause is
    // reported as an interrupted connection.
    return kInterrumpida;
}

} // namespace

cFTP::cFTP(QObject *parent) : QObject(parent) {}

cFTP::~cFTP() = default;

const cDirList &cFTP::Directory()
{
    // Built empty on demand, so callers get a list even before any listing or after a failed one.
    if (!m_listado)
        m_listado = std::make_unique<cDirList>();
    return *m_listado;
}

void cFTP::FormatearErrorFTP(qint32 codigo, const QString &etiqueta)
{
    // kNoConecta under "InternetConnect" gives "InternetConnect error code: 12029 Message: " and
    // its text. For the server-reply code, the server's last reply becomes the error and is shown
    // in the wait window unless OcultarMsg is set.
    if (codigo != kRespuestaDelServidor) {
        m_ultimoError = etiqueta + QStringLiteral(" error code: ") + QString::number(codigo) +
                        QStringLiteral(" Message: ") + mensajeDe(codigo);
        return;
    }
    m_ultimoError = m_red.ultimaRespuesta();
    if (!OcultarMsg) {
        FrmMsg *f = FrmMsg::Instancia();
        f->Label1->setText(m_ultimoError);
        f->repaint();
    }
}

void cFTP::FalloDelTransporte(const QString &etiqueta) { FormatearErrorFTP(codigoDe(m_red.fallo()), etiqueta); }

void cFTP::FalloPropio(const QString &etiqueta, qint32 codigo, const QString &texto)
{
    m_ultimoError = etiqueta + QStringLiteral(" error code: ") + QString::number(codigo) +
                    QStringLiteral(" Message: ") + texto;
}

bool cFTP::Disponible(const QString &etiqueta)
{
    // Bloque processes events, so a UI handler could otherwise start another command on the
    // connection in the middle of a transfer.
    if (!m_transfiriendo)
        return true;
    FormatearErrorFTP(kOcupado, etiqueta);
    return false;
}

// Resolves against m_carpeta unless the name starts with a slash; empty parts and "." are dropped
// and ".." goes up, never above the root. With m_carpeta "/a/b", "../c/./d" gives "/a/c/d", and an
// empty name gives m_carpeta itself.
QString cFTP::Ruta(const QString &nombre) const
{
    QStringList partes;
    if (!nombre.startsWith(u'/'))
        partes = m_carpeta.split(u'/', Qt::SkipEmptyParts);
    for (const QString &p : nombre.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
            continue;
        }
        partes.append(p);
    }
    return u'/' + partes.join(u'/');
}

bool cFTP::Comando(const QString &etiqueta, const QStringList &lineas)
{
    if (!Disponible(etiqueta))
        return false;
    if (m_red.comandos(lineas))
        return true;
    // Any failure of the lines is recorded under the caller's label.
    FalloDelTransporte(etiqueta);
    return false;
}

void cFTP::CloseConnection()
{
    if (m_transfiriendo) {
        // The transfer is further down this very call stack: it aborts at its next block and
        // the connection is released as it unwinds.
        m_cancelar = true;
        m_cerrarAlTerminar = true;
        return;
    }
    m_red.desconectar();
    // The tracked folder goes back to the root so relative names do not resolve against the
    // previous session's folder.
    m_carpeta = QStringLiteral("/");
}

bool cFTP::OpenConnection(const QString &sServer, const QString &sUser, const QString &sPassword, quint16 sPort)
{
    if (!Disponible(QStringLiteral("InternetConnect")))
        return false;
    // Any previous session is closed before connecting, and m_pasivo is passed to the transport as
    // it stands.
    CloseConnection();
    if (!m_red.conectar(sServer, sPort, sUser, sPassword, m_pasivo)) {
        FalloDelTransporte(QStringLiteral("InternetConnect"));
        return false;
    }
    // Relative names resolve from the folder the transport reports at login.
    m_carpeta = m_red.carpetaInicial();
    return true;
}

bool cFTP::RenameFTPFile(const QString &sExisting, const QString &sNewName)
{
    return Comando(QStringLiteral("RenameFTPFile"),
                   {QStringLiteral("RNFR ") + Ruta(sExisting), QStringLiteral("RNTO ") + Ruta(sNewName)});
}

bool cFTP::CreateFTPDirectory(const QString &sDirectory)
{
    return Comando(QStringLiteral("CreateFTPDirectory"), {QStringLiteral("MKD ") + Ruta(sDirectory)});
}

bool cFTP::RemoveFTPDirectory(const QString &sDirectory)
{
    return Comando(QStringLiteral("RemoveFTPDirectory"), {QStringLiteral("RMD ") + Ruta(sDirectory)});
}

bool cFTP::DeleteFTPFile(const QString &sRemote)
{
    return Comando(QStringLiteral("DeleteFTPFile"), {QStringLiteral("DELE ") + Ruta(sRemote)});
}

QString cFTP::GetFTPDirectory()
{
    if (!Disponible(QStringLiteral("FtpGetCurrentDirectory")))
        return QString();
    if (!m_red.conectado()) {
        FormatearErrorFTP(kSinConexion, QStringLiteral("FtpGetCurrentDirectory"));
        return QString();
    }
    // Returns the tracked folder without asking the server.
    return m_carpeta;
}

bool cFTP::SetFTPDirectory(const QString &sDir)
{
    const QString destino = Ruta(sDir);
    // PWD follows CWD so the server's own form of the folder is kept; when the reply gives none,
    // the path from Ruta is used.
    if (!Comando(QStringLiteral("FtpSetCurrentDirectory"), {QStringLiteral("CWD ") + destino, QStringLiteral("PWD")}))
        return false;
    const QString segunServidor = m_red.carpetaDeRespuesta();
    m_carpeta = segunServidor.isEmpty() ? destino : segunServidor;
    return true;
}

void cFTP::FtpCreaArbolDirectorios(const QString &sDir)
{
    if (!Disponible(QStringLiteral("FtpSetCurrentDirectory")))
        return;
    // The whole path first, quietly: when it exists only its levels are entered.
    const QString entero = Ruta(sDir);
    // A plain comandos call, so a missing path records no error and leaves m_carpeta as it was.
    const bool existe = m_red.comandos({QStringLiteral("CWD ") + entero});
    if (existe)
        m_carpeta = entero;
    QString construida;
    // Levels are built from the root whatever m_carpeta is, trimmed and without blanks, so "a/ b/"
    // gives "/a" then "/a/b". For a new path each level is entered, created and entered again.
    // Errors from levels that exist stay in m_ultimoError but are not returned, and when the calls
    // succeed the session ends in the deepest level.
    for (const QString &pieza : sDir.split(u'/')) {
        if (pieza.trimmed().isEmpty())
            continue;
        construida += u'/' + pieza.trimmed();
        SetFTPDirectory(construida);
        if (!existe) {
            CreateFTPDirectory(construida.trimmed());
            SetFTPDirectory(construida);
        }
    }
}

bool cFTP::CoincideConPatron(const QString &nombre, const QString &patron)
{
    // Empty, "*" and "*.*" match every name, even names without a dot.
    if (patron.isEmpty() || patron == QLatin1String("*") || patron == QLatin1String("*.*"))
        return true;
    QString expresion;
    // Builds an anchored, case-insensitive expression where "*" is any run, "?" one character and
    // everything else literal. So "DAT?.*" matches "dat1.zip" but not "data10.zip".
    for (const QChar c : patron) {
        if (c == u'*')
            expresion += QLatin1String(".*");
        else if (c == u'?')
            expresion += u'.';
        else
            expresion += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(expresion),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(nombre).hasMatch();
}

qint64 cFTP::GetFTPFileSize(const QString &sFile)
{
    // -2 means nothing could be listed, with an error recorded; -1 means the listing lacks the
    // file.
    if (!Disponible(QStringLiteral("FtpFindFirstFile")))
        return -2;
    const QString ruta = Ruta(sFile);
    // Lists the folder before the last slash: "/in/x.zip" lists "/in", and "/x.zip" lists "/".
    const qsizetype barra = ruta.lastIndexOf(u'/');
    const QString carpeta = ruta.left(barra);
    const QString nombre = ruta.mid(barra + 1);
    QList<net::FtpEntrada> entradas;
    if (!m_red.listar(carpeta.isEmpty() ? QStringLiteral("/") : carpeta, &entradas)) {
        FalloDelTransporte(QStringLiteral("FtpFindFirstFile"));
        return -2;
    }
    // The name as written first: a server may hold names that differ only in case.
    for (const net::FtpEntrada &e : std::as_const(entradas))
        if (!e.carpeta && e.nombre == nombre)
            return e.tamano;
    // The second pass treats the name as a pattern, so wildcards find the first matching file;
    // folders are skipped in both passes.
    for (const net::FtpEntrada &e : std::as_const(entradas))
        if (!e.carpeta && CoincideConPatron(e.nombre, nombre))
            return e.tamano;
    return -1;
}

const cDirList *cFTP::GetDirectoryListing(const QString &sFilter)
{
    // Dropped first, so a refused or failed call returns nullptr and Directory() then shows an
    // empty list; when no entry matches, the result is nullptr as well.
    m_listado.reset();
    if (!Disponible(QStringLiteral("FtpFindFirstFile")))
        return nullptr;
    QList<net::FtpEntrada> entradas;
    if (!m_red.listar(m_carpeta, &entradas)) {
        FalloDelTransporte(QStringLiteral("FtpFindFirstFile"));
        return nullptr;
    }
    for (const net::FtpEntrada &e : std::as_const(entradas)) {
        if (!CoincideConPatron(e.nombre, sFilter))
            continue;
        // One modification time fills all three times, and entries without a valid time get 0.
        const double t = e.modificado.isValid() ? FileTimeAFecha(FileTimeDe(e.modificado)) : 0.0;
        if (!m_listado)
            m_listado = std::make_unique<cDirList>();
        // 0x10 marks folders and 0x80 plain files, the bits cDirList::Add reads as Directory and
        // Normal.
        m_listado->Add(e.carpeta ? 0x10 : 0x80, t, t, t, e.tamano, e.nombre);
    }
    return m_listado.get();
}

bool cFTP::SimpleFTPPutFile(const QString &sLocal, const QString &sRemote)
{
    const QString etiqueta = QStringLiteral("SimpleFtpPutFile");
    if (!Disponible(etiqueta))
        return false;
    QFile local(sLocal);
    if (!local.open(QIODevice::ReadOnly)) {
        FalloPropio(etiqueta, kArchivoNoEncontrado, QStringLiteral("No se pudo leer el archivo local ") + sLocal);
        return false;
    }
    // Unlike FTPUploadFile, there is no progress and m_transfiriendo stays false; the file is read
    // in whatever sizes the transport asks for.
    if (m_red.subir(Ruta(sRemote), m_ascii, local.size(), [&](char *d, qint64 max) { return local.read(d, max); }))
        return true;
    FalloDelTransporte(etiqueta);
    return false;
}

bool cFTP::SimpleFTPGetFile(const QString &sLocal, const QString &sRemote)
{
    const QString etiqueta = QStringLiteral("SimpleFtpGetFile");
    if (!Disponible(etiqueta))
        return false;
    // Written beside the target and put in its place only when complete.
    QSaveFile local(sLocal);
    if (!local.open(QIODevice::WriteOnly)) {
        FalloPropio(etiqueta, kErrorDeEscritura, QStringLiteral("No se pudo crear el archivo local ") + sLocal);
        return false;
    }
    if (!m_red.bajar(Ruta(sRemote), m_ascii,
                     [&](const char *d, qint64 n) { return local.write(d, n) == n; })) {
        local.cancelWriting();
        FalloDelTransporte(etiqueta);
        return false;
    }
    if (!local.commit()) {
        FalloPropio(etiqueta, kErrorDeEscritura, QStringLiteral("No se pudo escribir el archivo local ") + sLocal);
        return false;
    }
    return true;
}

QString cFTP::MuestraMB(qint64 sum, qint64 size)
{
    const QString mascara = QStringLiteral("###,###,###,###.#0");
    // Uses 1024 × 1024 bytes per MB, so 1,572,864 of 3,145,728 bytes becomes 1.5 and 3 MB, written
    // with the mask.
    return vb::Format(double(sum) / 1024.0 / 1024.0, mascara) + QStringLiteral(" de ") +
           vb::Format(double(size) / 1024.0 / 1024.0, mascara) + QStringLiteral(" MB");
}

void cFTP::Bloque(qint64 hechos, qint64 total, bool subida)
{
    // Lets windows repaint and user actions run between steps, which is why Disponible and the
    // deferred close exist.
    QCoreApplication::processEvents();
    if (OcultarMsg) {
        FrmNotificacionRecepcioon *f = FrmNotificacionRecepcioon::Instancia();
        BarraValor(f->pb, hechos, total);
        if (subida)
            f->LblProgreso->setText(MuestraMB(hechos, total));
    } else {
        BarraValor(FrmMsg::Instancia()->pb, hechos, total);
    }
    emit FileTransferProgress(hechos, total);
}

void cFTP::TerminarTransferencia()
{
    // Flags are cleared before the deferred close; otherwise CloseConnection would see a transfer
    // still running and defer again.
    m_transfiriendo = false;
    m_cancelar = false;
    if (m_cerrarAlTerminar) {
        m_cerrarAlTerminar = false;
        CloseConnection();
    }
}

bool cFTP::FTPUploadFile(QString &sLocal, QString &sRemote)
{
    if (!Disponible(QStringLiteral("FtpOpenFile:PutFile")))
        return false;
    // Trims the caller's strings in place, since they are passed by reference.
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    // The local file is opened before the remote one, so an unreadable file leaves the server as it was.
    QFile local(sLocal);
    if (!local.open(QIODevice::ReadOnly)) {
        FalloPropio(QStringLiteral("FtpOpenFile:PutFile"), kErrorDeLectura,
                    QStringLiteral("No se pudo leer el archivo local ") + sLocal);
        return false;
    }
    const qint64 largo = local.size();
    // A 600-byte file gives two full blocks and a remainder of 90, so the callback hands over 255,
    // 255, 90 and then 0 to end the stream. A file under 255 bytes goes out as the remainder
    // alone.
    const qint64 completos = largo / kBloque;
    const qint64 resto = largo % kBloque;
    QProgressBar *barra = OcultarMsg ? FrmNotificacionRecepcioon::Instancia()->pb : FrmMsg::Instancia()->pb;
    // Limits are scaled from the byte count, as BarraValor in Bloque expects.
    BarraLimites(barra, largo);
    barra->setValue(0);

    qint64 hechos = 0;
    qint64 bloques = 0;
    bool ultimo = false;
    bool errorLocal = false;
    // From here until TerminarTransferencia, Disponible refuses every other call.
    m_transfiriendo = true;
    m_cancelar = false;
    const bool ok = m_red.subir(Ruta(sRemote), m_ascii, largo, [&](char *d, qint64) -> qint64 {
        // Returning -1 aborts the upload; it is returned on cancellation and on a short local
        // read.
        if (m_cancelar)
            return -1;
        if (bloques < completos) {
            if (local.read(d, kBloque) != kBloque) {
                errorLocal = true;
                return -1;
            }
            ++bloques;
            hechos += kBloque;
            // Progress moves only after full blocks; the remainder is counted once the transfer
            // ends.
            Bloque(hechos, largo, true);
            return kBloque;
        }
        if (ultimo)
            return 0;
        ultimo = true;
        if (local.read(d, resto) != resto) {
            errorLocal = true;
            return -1;
        }
        return resto;
    });
    TerminarTransferencia();
    if (!ok) {
        // The label tells how far the upload got: with nothing read yet the remote file could not
        // be opened, during full blocks it is InternetWriteFile, and after them
        // InternetWriteFile2.
        if (errorLocal)
            FalloPropio(QStringLiteral("InternetWriteFile"), kErrorDeLectura,
                        QStringLiteral("No se pudo leer el archivo local ") + sLocal);
        else if (bloques == 0 && !ultimo)
            FalloDelTransporte(QStringLiteral("FtpOpenFile:PutFile"));
        else
            FalloDelTransporte(bloques < completos ? QStringLiteral("InternetWriteFile")
                                                   : QStringLiteral("InternetWriteFile2"));
        return false;
    }
    hechos += resto;
    emit FileTransferProgress(hechos, hechos);
    if (OcultarMsg)
        FrmNotificacionRecepcioon::Instancia()->LblProgreso->setText(MuestraMB(hechos, largo));
    return true;
}

bool cFTP::FTPDownloadFile(QString &sLocal, QString &sRemote)
{
    if (!Disponible(QStringLiteral("FtpOpenFile:GetFile")))
        return false;
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    // The size comes from a listing before anything is opened. -1 and 0 are refused with their own
    // text, and -2 keeps the error GetFTPFileSize recorded.
    const qint64 largo = GetFTPFileSize(sRemote);
    if (largo == -1) {
        FalloPropio(QStringLiteral("FtpFindFirstFile"), kArchivoNoEncontrado,
                    QStringLiteral("El archivo ") + sRemote + QStringLiteral(" no existe en el servidor."));
        return false;
    }
    if (largo == 0) {
        FalloPropio(QStringLiteral("FtpFindFirstFile"), 0,
                    QStringLiteral("El archivo ") + sRemote + QStringLiteral(" está vacío en el servidor."));
        return false;
    }
    if (largo < 0)
        return false;
    QProgressBar *barra = OcultarMsg ? FrmNotificacionRecepcioon::Instancia()->pb : FrmMsg::Instancia()->pb;
    BarraLimites(barra, largo);
    barra->setValue(0);

    // Written beside the target and put in its place only when complete: a failure keeps the old file.
    QSaveFile local(sLocal);
    if (!local.open(QIODevice::WriteOnly)) {
        FalloPropio(QStringLiteral("FtpOpenFile:GetFile"), kErrorDeEscritura,
                    QStringLiteral("No se pudo crear el archivo local ") + sLocal);
        return false;
    }
    QByteArray pendiente;
    qint64 hechos = 0;
    bool recibido = false;
    bool errorLocal = false;
    m_transfiriendo = true;
    m_cancelar = false;
    // Blocks are counted as they arrive; in ASCII mode the stream may be longer than the listed
    // size, and it is read to its end.
    const bool ok = m_red.bajar(Ruta(sRemote), m_ascii, [&](const char *d, qint64 n) {
        recibido = true;
        pendiente.append(d, n);
        // Rounds down to whole blocks: 600 pending bytes write 510 and keep 90 for the next chunk
        // or the end.
        const qsizetype completos = pendiente.size() / kBloque * kBloque;
        // The file takes the whole blocks in one write; progress still moves block by block.
        if (local.write(pendiente.constData(), completos) != completos) {
            errorLocal = true;
            return false;
        }
        for (qsizetype pos = 0; pos < completos; pos += kBloque) {
            hechos += kBloque;
            Bloque(hechos, largo, false);
            // Checked after each step, so a CloseConnection during Bloque stops the download at
            // the next step.
            if (m_cancelar)
                return false;
        }
        pendiente.remove(0, completos);
        return true;
    });
    TerminarTransferencia();
    // The leftover partial block is written only after a complete transfer.
    if (ok && local.write(pendiente) != pendiente.size())
        errorLocal = true;
    if (!ok || errorLocal) {
        local.cancelWriting();
        if (errorLocal)
            FalloPropio(QStringLiteral("InternetReadFile"), kErrorDeEscritura,
                        QStringLiteral("No se pudo escribir el archivo local ") + sLocal);
        else if (!recibido && m_red.fallo() == net::FtpFallo::Servidor)
            FalloDelTransporte(QStringLiteral("FtpOpenFile:GetFile"));
        else
            FalloDelTransporte(hechos < largo / kBloque * kBloque ? QStringLiteral("InternetReadFile")
                                                                  : QStringLiteral("InternetReadFile2"));
        return false;
    }
    hechos += pendiente.size();
    // Only binary transfers are checked against the listed size, since in ASCII mode the byte
    // count need not match it.
    if (!m_ascii && hechos < largo) {
        // The connection ended before the whole file came.
        local.cancelWriting();
        FormatearErrorFTP(kInterrumpida, QStringLiteral("InternetReadFile2"));
        return false;
    }
    emit FileTransferProgress(hechos, hechos);
    // The target is replaced only here; each earlier failure discards the partial copy.
    if (!local.commit()) {
        FalloPropio(QStringLiteral("InternetReadFile2"), kErrorDeEscritura,
                    QStringLiteral("No se pudo escribir el archivo local ") + sLocal);
        return false;
    }
    return true;
}
