/*
 * Runs directory lookups through the shared lookup object from gConsulta and keeps a multiple
 * choice in eMailAux's ListaDestinatarios. ConsultarDestinatarios stores the chosen addresses
 * there behind an empty first entry. DestinatariosElegidos later reads them back from index 1
 * while the recipient box still shows kSeleccionMultiple, so the lookup must come before that
 * call. MensajeDePrueba fills a fixed subject and body only under the Email_Prueba parameter.
 */
#include "sending/ConsultasContacto.h"

#include "core/db/ModuloCompartido.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/vb/Texto.h"
#include "sending/eMailAux.h"

QString ConsultarDestinatarios()
{
    Lib_ClsCons3 &consulta = gConsulta();
    // The lookup object is shared, so each lookup sets Checks and the returned field itself before
    // searching.
    consulta.Checks = true;
    consulta.CampoDevuelto = QStringLiteral("email");
    consulta.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"));
    const QStringList elegidos = consulta.Valores;
    if (elegidos.isEmpty())
        return QString();
    // Example: picking two addresses stores {"", first, second} and returns kSeleccionMultiple;
    // one address is returned as is.
    eMailAux::valores().ListaDestinatarios = QStringList{QString()} + elegidos;
    return elegidos.size() == 1 ? elegidos.first() : kSeleccionMultiple;
}

QString ConsultarTelefono(const QString &cuenta)
{
    Lib_ClsCons3 &consulta = gConsulta();
    consulta.Checks = false;
    consulta.CampoDevuelto = QStringLiteral("celular");
    consulta.CmpsDevueltos << QStringLiteral("celular") << QStringLiteral("telefono");
    consulta.ConsultaSearch(QStringLiteral("select nombre_y_apellido,celular,telefono From vt_ma_cuentas_contactos where cuenta=")
                                + gDll.SQLValue(cuenta, QStringLiteral("'")).toString()
                                + QStringLiteral(" order by nombre_y_apellido "),
                            &consulta.CmpsDevueltos);
    if (consulta.ValorDevuelto.isEmpty() && consulta.Valores.isEmpty())
        return QString();
    QString telefono = consulta.ValorDevuelto;
    // Index 0 is read as the mobile and 1 as the phone, the order CmpsDevueltos names them;
    // without Valores the single returned field is used.
    if (!consulta.Valores.isEmpty()) {
        telefono = consulta.Valores.value(0);
        if (vb::Trim(telefono).isEmpty())
            telefono = consulta.Valores.value(1);
    }
    return telefono;
}

QString DestinatariosElegidos(const QString &para)
{
    const QStringList &lista = eMailAux::valores().ListaDestinatarios;
    // Fewer than two entries means nothing follows the empty first one, so the box's text is used
    // as typed.
    if (vb::Trim(para).compare(kSeleccionMultiple, Qt::CaseInsensitive) != 0 || lista.size() < 2)
        return para;
    return lista.mid(1).join(u';');
}

bool MensajeDePrueba(QString &asunto, QString &mensaje)
{
    if (ParametroAdicional.compare(QLatin1String("Email_Prueba"), Qt::CaseInsensitive) != 0)
        return false;
    // The body's lines are joined with CRLF.
    const QString crlf = QStringLiteral("\r\n");
    asunto = QStringLiteral("MENSAJE DE PRUEBA BRIV OLA");
    mensaje = QStringLiteral("Este es un mensaje de prueba para ajustar el envio de e-mail, si lo recibe le agradecira "
                             "responder. ")
              + crlf + QStringLiteral("Muchas gracias") + crlf + crlf + QStringLiteral("Martín Olaberría") + crlf
              + QStringLiteral("Progracion Briv Ola");
    return true;
}
