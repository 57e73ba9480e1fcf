/*
 * Provides the reconnect window. It keeps one shared instance that instancia() creates on first
 * use and descargar() deletes. The buttons only raise the public Cancelar and Reintentar flags.
 * The reconnecting code polls those flags and drives the label and the progress bar, and nothing
 * here closes or hides the window.
 */
#include "core/db/frmReconectar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Has no parent and is owned here, so it lives until descargar().
frmReconectar *gInstancia = nullptr;
}

frmReconectar::frmReconectar(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("Intentando reconectar con el servidor") + QChar(0x2026));
    lblMensaje = new QLabel(this);
    lblMensaje->setFont(QFont(QStringLiteral("Segoe UI")));
    lblMensaje->setWordWrap(true);
    prgIntentos = new QProgressBar(this);
    prgIntentos->setRange(0, 100);
    CmdReintentar = new QPushButton(QStringLiteral("Reintentar"), this);
    CmdReintentar->setEnabled(false); // only during the last attempt of a cycle
    cmdCancelar = new QPushButton(QStringLiteral("Cerrar Sistema"), this);

    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdReintentar);
    botones->addWidget(cmdCancelar);
    auto *disposicion = new QVBoxLayout(this);
    disposicion->addWidget(lblMensaje);
    disposicion->addWidget(prgIntentos);
    disposicion->addLayout(botones);
    resize(420, 150);

    connect(CmdReintentar, &QPushButton::clicked, this, &frmReconectar::CmdReintentar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmReconectar::cmdCancelar_Click);

    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // Centres the window on the primary screen using the size set by resize() above, so that
        // call must come first. With no screen, the window keeps its default position.
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    Cancelar = false;
    prgIntentos->setValue(0);
}

frmReconectar &frmReconectar::instancia()
{
    if (!gInstancia)
        gInstancia = new frmReconectar;
    return *gInstancia;
}

bool frmReconectar::cargada()
{
    return gInstancia != nullptr;
}

void frmReconectar::descargar()
{
    // Deleting a null pointer does nothing, so descargar() can be called when no instance is
    // loaded.
    delete gInstancia;
    gInstancia = nullptr;
}

void frmReconectar::CmdReintentar_Click()
{
    // The flag is only raised here and never cleared; the polling code must reset it after acting
    // on it.
    Reintentar = true;
}

void frmReconectar::cmdCancelar_Click()
{
    Cancelar = true;
}
