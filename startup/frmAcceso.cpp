/*
 * Runs the connection window over the list file that ListaBases reads and writes. The constructor
 * points the base class's control pointers at the designer widgets, wires the buttons, Enter
 * handling and list selection, centres the window and fills the list. Selecting an entry rereads
 * the file into m_encontrada and copies its server, port and database into the boxes; the user and
 * password never come from the list. Registering checks that the entry name is free, tests a
 * connection, appends the entry, may start ODBC.exe and then refills the list.
 */
#include "startup/frmAcceso.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ui/Operador.h"
#include "platform/ui/SkinFramework.h"
#include "platform/vb/AppPath.h"
#include "startup/AccesoDirecto.h"
#include "startup/EstiloVentanas.h"
#include "ui_frmAcceso.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace {

const QString kWeb = QStringLiteral("www.brivola.com.ar");

// Error numbers of the registration's error rule.
constexpr qint32 kErrorArchivo = 75;    // path or file access
constexpr qint32 kErrorPrograma = 53;   // program not found or not started
constexpr qint32 kErrorFinArchivo = 62; // input past end of file

// Used as the title of the error box and as the shortcut's file and icon name. The executable's
// base name is used when no display name is set.
QString tituloAplicacion()
{
    const QString titulo = QGuiApplication::applicationDisplayName().trimmed();
    return titulo.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : titulo;
}

// *error is set only when opening fails, so an empty file returns no bytes and leaves *error
// empty. Callers therefore test the error, not the content, and error must not be null.
QByteArray leerArchivo(const QString &ruta, QString *error)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        *error = archivo.errorString();
        return {};
    }
    return archivo.readAll();
}

} // namespace

frmAcceso::frmAcceso(QWidget *parent)
    : frmAccesoBase(parent, SinControles{}), ui(std::make_unique<Ui::frmAcceso>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    SkinFramework1 = new ui::SkinFramework(this);

    TxtDbName = ui->TxtDbName;
    TxtServidor = ui->TxtServidor;
    TxtUserId = ui->TxtUserId;
    TxtUserPassword = ui->TxtUserPassword;
    CboPlataformaDB = ui->CboPlataformaDB;
    // The base class's button pointers share these widgets with the names used in this window.
    CmdConectar = bcAceptar = ui->bcAceptar;
    CmdCancelar = bcCancelar = ui->bcCancelar;
    Label1 = {ui->Label1_0, ui->Label1_1, ui->Label1_2};
    Label7 = ui->Label7;
    Label8 = ui->Label8;
    Label8->setText(kWeb);
    framAcceso = ui->framAcceso;
    TxtPuerto = ui->TxtPuerto;
    lstBases = ui->lstBases;
    CmdRegistrar = ui->CmdRegistrar;
    CmdLineaComando = ui->CmdLineaComando;

    TxtUserId->setPlaceholderText(QStringLiteral("Ingrese el usuario"));
    TxtDbName->setPlaceholderText(QStringLiteral("ingrese el nombre de la base de datos"));
    TxtServidor->setPlaceholderText(QStringLiteral("ingrese el nombre del servidor e instancia"));

    connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::CmdConectar_Click);
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::CmdCancelar_Click);
    connect(CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
    connect(CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
    // Typing only blanks into one of these boxes clears it at once, so its placeholder shows
    // again.
    for (QLineEdit *caja : {TxtDbName, TxtServidor, TxtUserPassword})
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { MensajeInicial(caja); });
    // Filtered for Enter, for focus entering the user box, and for clicks on the web label, which
    // is a plain label.
    for (QObject *objeto : {static_cast<QObject *>(TxtUserId), static_cast<QObject *>(TxtUserPassword),
                            static_cast<QObject *>(TxtDbName), static_cast<QObject *>(TxtServidor),
                            static_cast<QObject *>(Label8)})
        objeto->installEventFilter(this);
    for (QPushButton *boton : {bcAceptar, bcCancelar, CmdRegistrar, CmdLineaComando})
        boton->installEventFilter(this);
    // The boxes follow the selected entry, whether the mouse or a key moved it.
    connect(lstBases, &QListWidget::itemClicked, this, &frmAcceso::AsignarDatosBase);
    // currentRowChanged gives -1 when the list is cleared, and that must not fill the boxes.
    connect(lstBases, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            AsignarDatosBase();
    });
    connect(lstBases, &QListWidget::itemDoubleClicked, this, &frmAcceso::lstBases_DblClick);

    // Load.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    // Fills the boxes from the first entry before the window shows, through the row selection that
    // llenarlist makes.
    llenarlist();
    MensajeInicial(TxtUserId);
    MensajeInicial(TxtUserPassword);
    MensajeInicial(TxtDbName);
    MensajeInicial(TxtServidor);
    AplicarEstilo(this, true);
}

frmAcceso::~frmAcceso() = default;

// Example: "   " is cleared, while "" and " a " are left as they are.
void frmAcceso::MensajeInicial(QLineEdit *ObjTxt)
{
    // The cue is the box's placeholder, so a box left empty is read back empty.
    if (ObjTxt && !ObjTxt->text().isEmpty() && ObjTxt->text().trimmed().isEmpty())
        ObjTxt->clear();
}

bool frmAcceso::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // No button is the window's default: Enter presses only the button that has the
            // focus, so a user who walks the window with Enter connects with a further Enter.
            if (auto *boton = qobject_cast<QPushButton *>(objeto)) {
                boton->click();
                // Returning true filters the key out, so the button does not also handle this
                // Enter.
                return true;
            }
            // In a box Enter moves on; it never connects by itself.
            if (objeto == TxtUserId)
                TxtUserPassword->setFocus();
            else if (objeto == TxtUserPassword)
                TxtDbName->setFocus();
            else if (objeto == TxtDbName)
                TxtServidor->setFocus();
            else if (objeto == TxtServidor)
                bcAceptar->setFocus();
        }
    } else if (evento->type() == QEvent::FocusIn && objeto == TxtUserId) {
        MensajeInicial(TxtUserId);
    } else if (evento->type() == QEvent::MouseButtonRelease && objeto == Label8) {
        Label8_Click();
    }
    // All other events, including an Enter in a box, go on to the base class filter.
    return frmAccesoBase::eventFilter(objeto, evento);
}

void frmAcceso::CmdConectar_Click()
{
    UsuarioActual = TxtUserId->text();
    ClaveActual = TxtUserPassword->text();
    Aceptar = true;
    // Registers only on a machine with no list file. The window is accepted whatever the
    // registration's result, because its failures show in boxes of their own.
    RegistrarBases();
    QDialog::accept();
}

void frmAcceso::CmdCancelar_Click()
{
    Aceptar = false;
    // The QDialog base is named explicitly, since calling reject() here would return to the
    // override below and loop.
    QDialog::reject();
}

void frmAcceso::reject()
{
    // Esc and closing the window arrive here, so they also set Aceptar to false.
    CmdCancelar_Click();
}

void frmAcceso::Label8_Click()
{
    EjecutaArchivo(kWeb, true);
}

void frmAcceso::lstBases_DblClick()
{
    AsignarDatosBase();
    CmdConectar_Click();
}

// ---- The list of registered connections ----

void frmAcceso::llenarlist()
{
    // The path is kept for DatosBase, which reads the file again on each selection.
    m_rutaLista = RutaListaBases();
    lstBases->clear();
    if (!ExisteArchivo2(m_rutaLista))
        return;
    QStringList nombres;
    for (;;) {
        QString error;
        const QByteArray contenido = leerArchivo(m_rutaLista, &error);
        if (!error.isEmpty()) {
            // Retry reads the file again. Ignore goes on with no names, and any other answer
            // returns; in both cases the list stays empty.
            const int respuesta = RegistraError({kErrorArchivo, error, QStringLiteral("frmAcceso")},
                                                BotonesErrorPorDefecto, QStringLiteral("FormLoad"));
            if (respuesta == ui::vbRetry)
                continue;
            if (respuesta != ui::vbIgnore)
                return;
            break;
        }
        LectorBases lector(contenido);
        EntradaBase entrada;
        bool incompleta = false;
        // Entries with a blank name are read but not listed.
        while (lector.siguiente(entrada, &incompleta))
            if (!entrada.nombre.trimmed().isEmpty())
                nombres.append(entrada.nombre);
        if (incompleta)
            // The entries read before the broken end stay listed.
            RegistraError({kErrorFinArchivo,
                           QStringLiteral("La lista de conexiones %1 termina en medio de una entrada").arg(m_rutaLista),
                           QStringLiteral("frmAcceso")},
                          ui::vbOKOnly | ui::vbCritical, QStringLiteral("FormLoad"));
        break;
    }
    lstBases->addItems(nombres);
    if (lstBases->count() > 0)
        lstBases->setCurrentRow(0);
}

// Only a match updates m_encontrada. A missing or unreadable file, or a name not in the list,
// leaves the entry from an earlier call, so a caller that must detect absence clears it first.
// Names are compared trimmed and case-sensitively, and the first match wins; a broken end of the
// file is not reported here.
void frmAcceso::DatosBase(const QString &nombre)
{
    if (!ExisteArchivo2(m_rutaLista))
        return;
    QString error;
    const QByteArray contenido = leerArchivo(m_rutaLista, &error);
    if (!error.isEmpty()) {
        RegistraError({kErrorArchivo, error, QStringLiteral("frmAcceso")}, BotonesErrorPorDefecto,
                      QStringLiteral("DatosBase"));
        return;
    }
    LectorBases lector(contenido);
    EntradaBase entrada;
    while (lector.siguiente(entrada)) {
        if (entrada.nombre.trimmed() == nombre.trimmed()) {
            m_encontrada = entrada;
            return;
        }
    }
}

void frmAcceso::AsignarDatosBase()
{
    const QListWidgetItem *elegido = lstBases->currentItem();
    DatosBase(elegido ? elegido->text().trimmed() : QString());
    QString servidor = m_encontrada.servidor;
    bool tienePuerto = false;
    // Example: a stored server "srv1:1433" puts "SRV1" in the server box and "1433" in the port
    // box. A field without a port is shown as stored, and m_puerto keeps its earlier value.
    const QString host = ServidorSinPuerto(servidor, &m_puerto, &tienePuerto);
    if (tienePuerto)
        servidor = host.trimmed().toUpper();
    TxtServidor->setText(servidor);
    // The list holds no login, because registration stores the database name in the user and
    // password fields.
    TxtUserId->clear();
    TxtUserPassword->clear();
    TxtDbName->setText(m_encontrada.base);
    TxtPuerto->setText(m_puerto);
}

void frmAcceso::RegistrarBases()
{
    m_rutaLista = RutaListaBases();
    if (!ExisteArchivo2(m_rutaLista))
        CmdRegistrar_Click();
}

// ---- Registration ----

void frmAcceso::CmdRegistrar_Click()
{
    if (m_rutaLista.isEmpty())
        m_rutaLista = RutaListaBases();
    const QString nombre = NombreEntradaBase(TxtDbName->text(), TxtServidor->text());
    // Cleared so that a name DatosBase does not find leaves it empty. A non-empty server
    // afterwards means the name is already taken.
    m_encontrada.servidor.clear();
    DatosBase(nombre);
    if (!m_encontrada.servidor.isEmpty()) {
        ui::MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "), ui::vbInformation,
                   QStringLiteral("Atencion"));
        return;
    }
    registrarConexion(nombre);
}

void frmAcceso::registrarConexion(const QString &nombre)
{
    // The trimmed values are written back, so the boxes show exactly what is tested and
    // registered.
    for (QLineEdit *caja : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName})
        caja->setText(caja->text().trimmed());
    const QString servidor = TxtServidor->text();
    const QString base = TxtDbName->text();

    // The test and the fallback open connections of their own: the main connection is neither
    // closed nor pointed elsewhere by a registration.
    QString baseOdbc = gDll.gDBName;
    const QString baseMayusculas = base.toUpper();
    // The first test uses the database name in capitals, the login and password that
    // LoginBaseDatos and ClaveBaseDatos give for it, and gDll's provider.
    bool conecta = ExisteBaseDeDatos(servidor, baseMayusculas, LoginBaseDatos(baseMayusculas),
                                     ClaveBaseDatos(baseMayusculas), gDll.pSQLOLEDB());
    if (!conecta) {
        // The second test uses the typed user and password on a DB_Dll of its own, so gDll's
        // connection is left untouched; that object's open flag is the result.
        DB_Dll prueba;
        prueba.gServidor = servidor;
        prueba.gUsuario = TxtUserId->text();
        prueba.gUserPassWord = TxtUserPassword->text();
        prueba.gDBName = base;
        prueba.NombraPropiosEnError = true;
        prueba.OpenServerADODB(false, 3, QString(), false, true);
        conecta = prueba.gOpenFlag;
        if (!conecta) {
            ui::MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + servidor
                           + QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                       ui::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
            return;
        }
        // ODBC.exe is given the typed database instead of gDll's only when the typed credentials
        // were needed.
        baseOdbc = base;
    }

    QString error;
    // The database name also goes into the user and password fields, and RegistrarBase seals the
    // password field. A failed write is shown, but the steps below still run.
    if (!RegistrarBase(RutaListaBases(), nombre, base, base, base, servidor, &error))
        errorDeRegistro(kErrorArchivo, QStringLiteral("No se pudo escribir la lista de conexiones: ") + error);

    // The outside program of the suite, only where an installation carries it; its arguments go
    // to it as they are, never through a shell.
    const QString odbc = vb::findFileNoCase(vb::appPath(), QStringLiteral("ODBC.exe"));
    // Example of the single argument: "Server=SRV1;DB=VENTAS;". A missing ODBC.exe is not
    // reported.
    if (QFileInfo(odbc).isFile()
        && !QProcess::startDetached(odbc, {QStringLiteral("Server=") + servidor + QStringLiteral(";DB=") + baseOdbc
                                           + u';'}))
        errorDeRegistro(kErrorPrograma, QStringLiteral("No se pudo iniciar ") + odbc);

    // Refilling selects the first row again, which overwrites the boxes.
    llenarlist();
}

void frmAcceso::errorDeRegistro(qint32 numero, const QString &descripcion)
{
    // A non-negative number gets a leading space, so 75 shows as " 75" and -1 as "-1".
    const QString numeroTexto = numero < 0 ? QString::number(numero) : u' ' + QString::number(numero);
    ui::MsgBox(QStringLiteral("SQL Server start failed.  ") + u'\r' + QStringLiteral("SQL-DMO error:  ") + numeroTexto
                   + u' ' + descripcion,
               ui::vbOKOnly, tituloAplicacion());
}

bool frmAcceso::ExisteBaseDeDatos(const QString &Servidor, const QString &Dbname, const QString &Usuario,
                                  const QString &PassWord, const QString &Proveedor)
{
    const QString cadena = QStringLiteral("PROVIDER=") + ado::connectionValue(Proveedor) + u';'
        + QStringLiteral("Server=") + ado::connectionValue(Servidor) + u';' + QStringLiteral("Database =")
        + ado::connectionValue(Dbname) + u';' + QStringLiteral("UId=") + ado::connectionValue(Usuario) + u';'
        + QStringLiteral("Pwd=") + ado::connectionValue(PassWord) + u';';
    // The test connection is local to this call and is closed as soon as it opens.
    ado::Connection prueba;
    if (!prueba.Open(cadena, QString(), QString()))
        return false;
    prueba.Close();
    return true;
}

// ---- Desktop shortcut ----

void frmAcceso::CmdLineaComando_Click()
{
    // An empty desktop path is caught below before anything is written. It is reported with the
    // fallback text, because error is still empty then.
    const QString escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString nombre = tituloAplicacion();
    const QString ruta = escritorio + u'/' + nombre + QStringLiteral(".desktop");
    // The running program itself: the application folder may be another one (VALDRIX_APPDIR)
    // and hold no executable at all.
    const QString destino = QCoreApplication::applicationFilePath();
    const QString icono = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/icons/") + nombre + QStringLiteral(".png");
    // An existing shortcut is never replaced.
    if (QFileInfo::exists(ruta)) {
        ui::MsgBox(QStringLiteral("El acceso directo ya existe."), ui::vbInformation, QStringLiteral("Acceso Directo"));
        return;
    }
    // The password slot is left empty, so the shortcut carries only the server, database and user.
    const QString argumentos = QStringLiteral(" ; @server=") + TxtServidor->text() + QStringLiteral("; @dbname=")
        + TxtDbName->text() + QStringLiteral("; @usuario=") + TxtUserId->text()
        + QStringLiteral("; @Password=; @ParametroAdicional=; briv@ ; @UsuarioLogeado = ; @Caja=;");
    QString error;
    // The icon is written first, and if that fails the shortcut file is not written.
    if (escritorio.isEmpty() || !EscribirIcono(icono, RecursoIconoSuite(), &error)
        || !EscribirAccesoDirecto(ruta, nombre, destino, argumentos, icono, &error)) {
        ui::MsgBox(QStringLiteral("Se ha producido un error: ")
                       + (error.isEmpty() ? QStringLiteral("no se encontró la carpeta del escritorio") : error),
                   ui::vbCritical, QStringLiteral("Error"));
        return;
    }
    ui::MsgBox(QStringLiteral("Acceso directo creado correctamente en el escritorio."), ui::vbInformation,
               QStringLiteral("Acceso Directo"));
}

void instalarVentanaAcceso()
{
    // The factory makes a new window with no parent each time it is called.
    establecerVentanaAcceso([] { return new frmAcceso; });
}
