// Drives the program started through its own main as an operator of the demo does: once the
// cheque window is up, the balance of third parties' cheques up to VALDRIX_SALDO_HASTA (typed
// into "Fecha Hasta"), sent with "Mensaje". The report handed to the sending window is copied
// to VALDRIX_REPORTE_ENTREGADO and the program ends as its main returns. A message box on the way, or a run that
// hands nothing on, is told on standard error and ends the program with a failure.
#include "buttonbar/TBarRep.h"
#include "cheques/FrmValdrix.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSaldoAUnaFecha = 2;
bool g_entregado = false;

[[noreturn]] void fallar(const QString &motivo)
{
    std::fputs((motivo + u'\n').toUtf8().constData(), stderr);
    std::fflush(nullptr);
    std::_Exit(3);
}

FrmValdrix *ventanaDeCheques()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<FrmValdrix *>(w); v && v->isVisible() && v->windowTitle() == QLatin1String("Reporte de Cheques..."))
            return v;
    return nullptr;
}

void entregar(const EnvioReporte &envio)
{
    const QString destino = qEnvironmentVariable("VALDRIX_REPORTE_ENTREGADO");
    QFile::remove(destino);
    if (!QFile::copy(envio.archAdjunto, destino))
        fallar(QStringLiteral("No se pudo copiar %1 a %2").arg(envio.archAdjunto, destino));
    g_entregado = true;
    QCoreApplication::quit();
}

void conducir(FrmValdrix *ventana)
{
    FrmValdrix::FrmEnviar = &entregar;
    QTest::mouseClick(ventana->OptTipo(kSaldoAUnaFecha), Qt::LeftButton, {}, QPoint(6, 8));
    auto *hasta = qobject_cast<QLineEdit *>(ventana->Caja(QStringLiteral("FechaHastaS")));
    if (!hasta || !hasta->isVisible())
        fallar(QStringLiteral("\"Fecha Hasta\" no está a la vista"));
    hasta->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(hasta, qEnvironmentVariable("VALDRIX_SALDO_HASTA"));
    TBarRep *barra = ventana->TBarRep1();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->RectanguloItem(QStringLiteral("COMPARTIR")).center());
    if (!g_entregado)
        fallar(QStringLiteral("\"Mensaje\" no entregó ningún reporte"));
}

// A box up while the operator works would wait for a click that never comes.
void vigilarAvisos()
{
    auto *vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, [] {
        if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            fallar(QStringLiteral("Aviso \"%1\": %2").arg(caja->windowTitle(), caja->text()));
    });
    vigia->start(50);
}

void esperarLaVentana()
{
    auto *espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [espera] {
        if (FrmValdrix *ventana = ventanaDeCheques()) {
            espera->stop();
            conducir(ventana);
        }
    });
    espera->start(50);
    vigilarAvisos();
}

} // namespace

// Runs as the program's own main makes its application object, before the start-up road.
Q_COREAPP_STARTUP_FUNCTION(esperarLaVentana)
