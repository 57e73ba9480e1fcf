/*
 * Fills the sending window for an account's mail built from a ready HTML page. The recipient is
 * the Mail column of the account's MA_CUENTASADIC row and the sender the current user's
 * email_usuario in ta_usuarios. The page's text becomes the message and its path the attachment,
 * and the window is shown without waiting. ColorARGB passes straight through to
 * eMailAux::ColorAHtml.
 */
#include "sending/CorreoCuenta.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "sending/FrmEnviar.h"
#include "sending/eMailAux.h"

#include <QFile>
#include <QLineEdit>
#include <QTextStream>

namespace {

// The column of the first row whose `campo` is `valor`; empty when there is none.
QString columnaDe(const QString &tabla, const QString &valor, const QString &campo, const QString &columna)
{
    ado::Recordset rs;
    QString r;
    // A row found leaves rs open on it; ValorSinNulo turns a Null column into an empty value. The
    // recordset is closed whether or not a row was found.
    if (gDll.ExisteEnTabla(tabla, valor, campo, &rs, 8, QString(), true))
        r = maker::Funciones().ValorSinNulo(rs.Fields()[columna].Value()).toString();
    gDll.CierraRecordset(rs);
    return r;
}

} // namespace

void EnviarMail_Especial(FrmEnviar &ventana, const QString &cuenta, const QString &Arch)
{
    const QString temporal = maker::Sistema().CarpetaTemporal();
    // These are set before any early return, so the window keeps the page's name even when Arch is
    // empty.
    ventana.MostrarAntes = true;
    ventana.ArchivoWeb = Arch;
    const QString para = columnaDe(QStringLiteral("MA_CUENTASADIC"), cuenta, QStringLiteral("CODIGO"), QStringLiteral("Mail"));
    ado::Recordset rs;
    if (gDll.ExisteEnTabla(QStringLiteral("ta_usuarios"), UsuarioActual, QStringLiteral("nombre"), &rs, 8, QString(), true))
        ventana.setTexto(QStringLiteral("De"),
                         maker::Funciones().ValorSinNulo(rs.Fields()[QStringLiteral("email_usuario")].Value()).toString());
    gDll.CierraRecordset(rs);
    if (Arch.isEmpty())
        return;

    QFile f(Arch);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // For an unreadable page, the operator sees the path and the reason, and the window is not
        // shown.
        ui::MsgBox(QStringLiteral("No se puede leer la página ") + Arch + QStringLiteral(": ") + f.errorString(), ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    QString texto;
    QTextStream in(&f);
    // The page's lines run together: the message is one HTML text.
    while (!in.atEnd())
        texto += in.readLine();
    // The style sheet is generated for the temporary folder before the HTML message is put in the
    // window.
    eMailAux::GenerarEstiloCSS(temporal);
    // The list gets a ";" before the single path, the separator the attachment list uses between
    // pieces.
    ventana.txtAttach->setText(QLatin1Char(';') + Arch);
    ventana.setTexto(QStringLiteral("Mensaje"), texto);
    ventana.setTexto(QStringLiteral("Para"), para);
    ventana.show();
}

QString ColorARGB(const QString &Color, bool *ok)
{
    return eMailAux::ColorAHtml(Color, ok);
}
