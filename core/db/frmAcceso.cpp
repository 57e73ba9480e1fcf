/*
 * Provides the connection dialog and a way to replace it. A file-local factory, set through
 * establecerVentanaAcceso, is asked for a window each time pedirDatosAcceso runs; while it is
 * empty, the built-in frmAccesoBase is used. pedirDatosAcceso owns the window for the length of
 * the call, fills its boxes from DatosAcceso, shows it modally and reads it back. The two buttons
 * set Aceptar before they close the dialog, so the reader sees the operator's choice.
 */
#include "core/db/frmAcceso.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ui/Operador.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {
FabricaVentanaAcceso &fabrica()
{
    // As a function-local static, the factory is built on first use, whatever order static objects
    // are initialised in.
    static FabricaVentanaAcceso f;
    return f;
}

// The registered connection window, or the plain dialog.
frmAccesoBase *crearVentanaAcceso()
{
    // pedirDatosAcceso dereferences every box pointer of the window it gets, so a registered
    // factory must return a window whose members are all set.
    return fabrica() ? fabrica()() : new frmAccesoBase;
}
} // namespace

frmAccesoBase::frmAccesoBase(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Conexión a la base de datos"));
    TxtServidor = new QLineEdit(this);
    TxtDbName = new QLineEdit(this);
    TxtUserId = new QLineEdit(this);
    TxtUserPassword = new QLineEdit(this);
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    CboPlataformaDB = new QComboBox(this);
    // The item order gives the platform index: 0 for SQL Server and 1 for Oracle.
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("Oracle")});
    CmdConectar = new QPushButton(QStringLiteral("Conectar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdConectar->setDefault(true);

    auto *formulario = new QFormLayout(this);
    formulario->addRow(QStringLiteral("Servidor"), TxtServidor);
    formulario->addRow(QStringLiteral("Base de datos"), TxtDbName);
    formulario->addRow(QStringLiteral("Usuario"), TxtUserId);
    formulario->addRow(QStringLiteral("Contraseña"), TxtUserPassword);
    formulario->addRow(QStringLiteral("Plataforma"), CboPlataformaDB);
    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdConectar);
    botones->addWidget(CmdCancelar);
    formulario->addRow(botones);

    connect(CmdConectar, &QPushButton::clicked, this, &frmAccesoBase::CmdConectar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &frmAccesoBase::CmdCancelar_Click);
}

// Builds no controls and leaves every pointer null; the derived window must point them at its own
// controls.
frmAccesoBase::frmAccesoBase(QWidget *parent, SinControles) : QDialog(parent) {}

void frmAccesoBase::CmdConectar_Click()
{
    // Both values are stored before accept() so they are still there once the modal call returns.
    UsuarioActual = TxtUserId->text();
    ClaveActual = TxtUserPassword->text();
    Aceptar = true;
    accept();
}

void frmAccesoBase::CmdCancelar_Click()
{
    Aceptar = false;
    reject();
}

void establecerVentanaAcceso(FabricaVentanaAcceso f)
{
    // Replaces any earlier factory. An empty function brings back the plain dialog.
    fabrica() = std::move(f);
}

DatosAcceso pedirDatosAcceso(const DatosAcceso &inicial)
{
    std::unique_ptr<frmAccesoBase> ventana(crearVentanaAcceso());
    ventana->TxtDbName->setText(inicial.dbName);
    ventana->TxtServidor->setText(inicial.servidor);
    ventana->TxtUserId->setText(inicial.usuario);
    ventana->TxtUserPassword->setText(inicial.clave);
    ventana->CboPlataformaDB->setCurrentIndex(inicial.plataforma);
    // Cleared first, so that closing the window without either button reads as not accepted.
    ventana->Aceptar = false;
    ui::mostrarModal(ventana.get());
    DatosAcceso leido;
    leido.aceptar = ventana->Aceptar;
    leido.dbName = ventana->TxtDbName->text();
    leido.servidor = ventana->TxtServidor->text();
    leido.plataforma = ventana->CboPlataformaDB->currentIndex();
    return leido;
}
