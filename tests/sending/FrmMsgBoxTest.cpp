/*
 * Checks FrmMsgBox, a dialog that can close itself after Espera seconds. A scripted operator hooks
 * the window once it is shown, seOculta polls its visibility and visibles reports which icon
 * figures in Image1 are shown. The tests cover closing on a timer, waiting for the Aceptar button
 * when no usable wait is set, and how MostrarMsgBoxTemporal maps icon codes to figures.
 */
#include "sending/FrmMsgBox.h"

#include "platform/ui/OperadorGuion.h"

#include "tests/support/ImprimirTexto.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Waits until the window has hidden itself or `ms` have passed; true when it hid.
bool seOculta(QWidget *w, int ms)
{
    QElapsedTimer t;
    t.start();
    // Polls in 20 ms steps, so the result can trail the real hiding by about that much.
    while (w->isVisible() && t.elapsed() < ms)
        ui::esperar(20);
    return !w->isVisible();
}

QList<int> visibles(FrmMsgBox *v)
{
    QList<int> r;
    // Collects the indices of Image1 entries that are not hidden, so a test can check that exactly
    // one figure shows.
    for (int i = 0; i < v->Image1.size(); ++i)
        if (!v->Image1[i]->isHidden())
            r << i;
    return r;
}

} // namespace

TEST(FrmMsgBox, SeOcultaSolaTrasLaEspera)
{
    ui::OperadorGuion op;
    bool oculta = false;
    qint64 ms = 0;
    // Runs once the window appears, while mostrarModal is still blocked, and waits up to 10 s for
    // the 2-second Espera to hide it.
    op.siguienteVentana([&](QWidget *w) {
        QElapsedTimer t;
        t.start();
        oculta = seOculta(w, 10000);
        ms = t.elapsed();
    });
    FrmMsgBox v;
    v.Mensaje = QStringLiteral("Mensaje Enviado correctamente");
    v.Titulo = QStringLiteral("Aviso del mail");
    v.Espera = 2;
    ui::mostrarModal(&v);
    EXPECT_TRUE(oculta);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Aviso del mail"));
    EXPECT_EQ(v.LblMensaje->text(), QStringLiteral("Mensaje Enviado correctamente"));
    EXPECT_TRUE(op.errores().isEmpty());
}

TEST(FrmMsgBox, SinEsperaOConMasDe32SegundosEsperaAlOperador)
{
    // Zero, negative and anything above 32 seconds give no automatic close. Positive values are
    // watched longer, 1200 ms, before the operator clicks Aceptar.
    for (qint16 espera : {qint16(0), qint16(-1), qint16(33), qint16(40)}) {
        ui::OperadorGuion op;
        bool seguiaVisible = false;
        op.siguienteVentana([&](QWidget *w) {
            ui::esperar(espera > 0 ? 1200 : 300);
            seguiaVisible = w->isVisible();
            QTest::mouseClick(static_cast<FrmMsgBox *>(w)->CmdAceptar, Qt::LeftButton);
        });
        FrmMsgBox v;
        v.Mensaje = QStringLiteral("Atención");
        v.Titulo = QStringLiteral("Aviso");
        v.Espera = espera;
        EXPECT_EQ(ui::mostrarModal(&v), QDialog::Accepted) << espera;
        EXPECT_TRUE(seguiaVisible) << espera;
        // With these waits the fixed title ATENCION is shown and the message label stays empty,
        // whatever Titulo and Mensaje hold.
        EXPECT_EQ(v.windowTitle(), QStringLiteral("ATENCION"));
        EXPECT_TRUE(v.LblMensaje->text().isEmpty());
    }
}

TEST(FrmMsgBox, TemporalMuestraLaFiguraDelIcono)
{
    const struct {
        qint16 icono;
        int figura;
    } casos[] = {{16, 0}, {64, 1}, {32, 2}, {48, 3}, {0, 4}, {17, 4}};
    for (const auto &c : casos) {
        ui::OperadorGuion op;
        QList<int> vistas;
        QString titulo, texto;
        op.alMostrar(QStringLiteral("FrmMsgBox"), [&](QWidget *w) {
            auto *v = static_cast<FrmMsgBox *>(w);
            vistas = visibles(v);
            titulo = v->windowTitle();
            texto = v->LblMensaje->text();
            if (c.icono == 48)
                v->grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmMsgBox.png"));
            EXPECT_TRUE(seOculta(w, 5000));
        });
        // The last argument is the wait in seconds; the hook waits up to 5 s for the box to close
        // itself.
        MostrarMsgBoxTemporal(QStringLiteral("No se encuentra el programa de envío"), c.icono,
                              QStringLiteral("AVISO AL OPERADOR"), 1);
        EXPECT_EQ(vistas, QList<int>{c.figura}) << c.icono;
        EXPECT_EQ(titulo, QStringLiteral("AVISO AL OPERADOR"));
        EXPECT_EQ(texto, QStringLiteral("No se encuentra el programa de envío"));
    }
}
