#pragma once

#include "core/db/frmAcceso.h"
#include "startup/ListaBases.h"

#include <QList>

#include <memory>

class QFrame;
class QLabel;
class QListWidget;
namespace Ui {
class frmAcceso;
}
namespace ui {
class SkinFramework;
}

// The connection window: server, database, platform and the application login, the list of
// connections registered on this machine, their registration after a test, and a desktop
// shortcut that starts the module with the entered connection. It hands back what the operator
// typed; only the registration opens connections, and only temporary ones of its own.
class frmAcceso : public frmAccesoBase {
    Q_OBJECT

public:
    explicit frmAcceso(QWidget *parent = nullptr);
    ~frmAcceso() override;

    QList<QLabel *> Label1; // title band (2) and the two section bands (0, 1)
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QFrame *framAcceso = nullptr;
    QLineEdit *TxtPuerto = nullptr;
    QListWidget *lstBases = nullptr;
    QPushButton *CmdRegistrar = nullptr;
    QPushButton *CmdLineaComando = nullptr;
    QPushButton *bcAceptar = nullptr;  // "Conectar"
    QPushButton *bcCancelar = nullptr; // "Cancelar", also Esc
    ui::SkinFramework *SkinFramework1 = nullptr;

    // Cue of an empty box, shown as its placeholder: the box's text stays empty.
    void MensajeInicial(QLineEdit *ObjTxt);
    // Whether a connection with these values opens, on a connection of its own.
    bool ExisteBaseDeDatos(const QString &Servidor, const QString &Dbname, const QString &Usuario,
                           const QString &PassWord, const QString &Proveedor);

    // The list file's readers.
    void llenarlist();
    void DatosBase(const QString &nombre);
    void AsignarDatosBase();
    void RegistrarBases();
    // The entry found by the last DatosBase; an empty server when none was found.
    const EntradaBase &EntradaEncontrada() const { return m_encontrada; }

public slots:
    void CmdConectar_Click() override;
    void CmdCancelar_Click() override;
    void CmdRegistrar_Click();
    void CmdLineaComando_Click();
    void Label8_Click();
    void lstBases_DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    // Registration after the entry name was found free: test, append, outside program, refill.
    void registrarConexion(const QString &nombre);
    void errorDeRegistro(qint32 numero, const QString &descripcion);

    std::unique_ptr<Ui::frmAcceso> ui;
    QString m_rutaLista;
    EntradaBase m_encontrada;
    QString m_puerto; // port of the entry last selected; empty until one had a port
};

// Makes the database object and the start-up show this window when they ask for a connection.
// The program calls it once at start.
void instalarVentanaAcceso();
