#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The connection window as the database object uses it: it fills the boxes, shows the window
// modally and reads Aceptar and the boxes back. The start-up's full window derives from this
// one and registers itself with establecerVentanaAcceso; until then a plain dialog serves.
class frmAccesoBase : public QDialog {
    Q_OBJECT
public:
    explicit frmAccesoBase(QWidget *parent = nullptr);

    QLineEdit *TxtDbName = nullptr;
    QLineEdit *TxtServidor = nullptr;
    QLineEdit *TxtUserId = nullptr;
    QLineEdit *TxtUserPassword = nullptr;
    QComboBox *CboPlataformaDB = nullptr; // 0 SQL Server, any higher index Oracle
    QPushButton *CmdConectar = nullptr;
    QPushButton *CmdCancelar = nullptr;
    bool Aceptar = false;

public slots:
    // "Conectar": stores the user and password boxes into UsuarioActual and ClaveActual.
    virtual void CmdConectar_Click();
    virtual void CmdCancelar_Click();

protected:
    // For a window that builds its own controls and points the members above at them.
    struct SinControles {};
    frmAccesoBase(QWidget *parent, SinControles);
};

// What the database object writes into the window and reads back from it.
struct DatosAcceso {
    QString dbName;
    QString servidor;
    QString usuario;
    QString clave;
    int plataforma = 0;
    bool aceptar = false;
};
// Loads a connection window, fills its boxes, shows it modally, reads it back and unloads it.
DatosAcceso pedirDatosAcceso(const DatosAcceso &inicial);

using FabricaVentanaAcceso = std::function<frmAccesoBase *()>;
void establecerVentanaAcceso(FabricaVentanaAcceso fabrica);
