/*
 * Builds the first window's labels from the server and database held in gDll and from a count of
 * the received-cheques view. The count query runs inside the constructor, so gDll must already be
 * connected when the window is made.
 */
#include "app/VentanaInicial.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QLabel>
#include <QVBoxLayout>

int ContarChequesRecibidos()
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS CANTIDAD FROM V_CHEQUESRECIBIDOS with(nolock)"), rs);
    // -1 marks a query that did not open, so the constructor can tell it apart from an empty view,
    // which shows as 0.
    if (rs.State() != ado::adStateOpen)
        return -1;
    const int cantidad = rs.Fields().Item(QStringLiteral("CANTIDAD")).Value().toInt();
    gDll.CierraRecordset(rs);
    return cantidad;
}

VentanaInicial::VentanaInicial(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Reporte de Cheques..."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Conectado a la base de datos."), this));
    LblServidor = new QLabel(QStringLiteral("Servidor: %1").arg(gDll.gServidor), this);
    LblBase = new QLabel(QStringLiteral("Base de datos: %1").arg(gDll.gDBName), this);
    const int cheques = ContarChequesRecibidos();
    LblCheques = new QLabel(cheques < 0 ? QStringLiteral("La base de datos no tiene la vista de cheques recibidos.")
                                        : QStringLiteral("Cheques recibidos: %1").arg(cheques),
                            this);
    layout->addWidget(LblServidor);
    layout->addWidget(LblBase);
    layout->addWidget(LblCheques);
}
