/*
 * Builds the voucher's row in AUX_MV_CPTEQR, which a report reads to print the authority's QR. The
 * qr::PyQR component is given the voucher's data (date, issuer tax id, point of sale, type code,
 * number, amount, currency, rate, buyer document and CAE) and writes a QR image file. The
 * authority's image is chosen by a configurable start date and the company logo is located. Any
 * earlier row for the same TC and id is then deleted, and a new row is inserted with these files
 * loaded into its binary columns.
 */
#include "printing/SeccionQR.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/qr/PyQR.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"
#include "printing/CargaArchivoEnCampo.h"
#include "printing/CodigosAfip.h"
#include "printing/FormatearNumeroAS400.h"

#include <QDate>

namespace {

// When this setting is blank, the default is saved back with GrabaDfg so later runs read a stored
// value.
const QString kInicioArca = QStringLiteral("cfgFechaInicioeFacARCA");
const QString kInicioArcaPorDefecto = QStringLiteral("01/12/2024");

QString sinSeparadores(const QString &texto)
{
    // The characters "-", " " and "/" are passed to QuitarCaracteres for tax ids and document
    // numbers before they go into the QR.
    return maker::Funciones().QuitarCaracteres(texto, QStringLiteral("-"), QStringLiteral(" "), QStringLiteral("/"));
}

// Amounts in the language's text form.
QString textoImporte(const ado::Field &campo)
{
    // A NULL field is passed through ValorSinNulo before CStr, so it never reaches the conversion
    // as NULL.
    return vb::CStr(maker::Funciones().ValorSinNulo(ado::valorDelLenguaje(campo)));
}

QDate fechaDe(const QVariant &v)
{
    return vb::CDate(v).date();
}

// The setting is stored day/month/year, as the default the program writes; its year is read as
// every other date text's.
QDate fechaDiaMesAnio(const QString &texto)
{
    return vb::LeerFecha(texto, nullptr, vb::OrdenDiaMes::DiaPrimero).date();
}

// The rate of the voucher's currency in the day's last rate record, as the QR carries it; 1
// when the day has none.
QVariant cotizacion(const QString &moneda, const QDate &fecha)
{
    // The query takes the row with the highest ID among the day's rows.
    const QString dia = gDll.FechaSQL(fecha);
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT top 1 * FROM TA_COTIZACION WITH(NOLOCK) WHERE "
                                       "DBO.FN_SOLO_FECHA(FECHA_HORA) = ")
                            + dia
                            + QStringLiteral(" AND ID = (SELECT MAX(ID) AS ELID FROM TA_COTIZACION WHERE "
                                             "DBO.FN_SOLO_FECHA(FECHA_HORA) = ")
                            + dia + QStringLiteral(" )"),
                        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return qint16(1);
    // The column is named after the currency code, so only a column of the row is read.
    const ado::Field campo = rs.Fields().Item(QStringLiteral("MONEDA") + moneda);
    if (!campo.isValid())
        return qint16(1);
    // The rate is formatted with 13 digits and 6 decimals.
    return FormatearNumeroAS400(textoImporte(campo), 13, 6);
}

// The issuer's tax id: that of the voucher's business unit when its row has one (the unit prints
// as its own taxpayer), the company's otherwise.
QString cuitEmisor(const QVariant &unidad)
{
    const QString codigo = maker::Funciones().ValorSinNulo(unidad).toString();
    if (!codigo.trimmed().isEmpty()) {
        // The unit code is fitted to 4 characters for the lookup. A blank Cuit in the unit's row
        // falls back to the company setting.
        const QString cuit = gDll.DatosTabla(QStringLiteral("v_ta_unidadNegocio"), maker::Funciones().AjustarAncho(codigo, 4),
                                             QStringLiteral("Cuit"), QStringLiteral("codigo"), 8, QString(), true)
                                 .toString();
        if (!cuit.trimmed().isEmpty())
            return cuit;
    }
    return Cfg(QStringLiteral("CUIT"));
}

} // namespace

void SeccionQRComprobante(const ComprobanteQR &c, const ado::Recordset &cpte)
{
    const maker::Funciones f;
    const ado::Fields &campos = cpte.Fields();
    // The voucher date drives the QR date, the day of the rate lookup, and the choice between the
    // ARCA and AFIP images.
    const QDate fecha = fechaDe(campos[QStringLiteral("fecha")].Value());
    const QString idComprobante = c.Sucursal + c.Numero + c.Letra;

    qr::PyQR componente;
    // The file is created before generation, and its path is later loaded into QR_AFIP.
    const QString archivoQR = componente.crearArchivo();
    const QString direccion = Cfg(QStringLiteral("URL_QR_AFIP")).trimmed();
    if (!direccion.isEmpty())
        componente.setDireccion(direccion);

    bool esFCE = c.EsFCE;
    QString moneda = c.Moneda.trimmed();
    // An empty currency or "0" is treated as "1". Any other code is labelled "DOL" and takes the
    // day's rate.
    if (moneda.isEmpty() || moneda == QLatin1String("0"))
        moneda = QStringLiteral("1");
    QString textoMoneda = QStringLiteral("PES");
    QVariant ctz = qint16(1);
    if (moneda != QLatin1String("1")) {
        textoMoneda = QStringLiteral("DOL");
        ctz = cotizacion(moneda, fecha);
    }
    // An empty answer from GenerarImagen means no QR was produced, and the row then gets empty
    // images.
    const QString respuesta = componente.GenerarImagen(
        1, fecha.toString(QStringLiteral("yyyy-MM-dd")), sinSeparadores(cuitEmisor(campos[QStringLiteral("UNEGOCIO")].Value())),
        vb::CLng(c.Sucursal), CodigoAfipComprobante(c.TC, c.Letra, esFCE), vb::CLng(c.Numero),
        FormatearNumeroAS400(textoImporte(campos[QStringLiteral("Importe")]), 13, 2), textoMoneda, ctz,
        CodigoAfipDocumento(f.ValorSinNulo(campos[QStringLiteral("documentotipo")].Value()).toString()),
        sinSeparadores(f.ValorSinNulo(campos[QStringLiteral("DOCUMENTONUMERO")].Value()).toString()),
        QStringLiteral("A"), c.CAE);

    QString inicioArca = Cfg(kInicioArca).trimmed();
    if (inicioArca.isEmpty()) {
        inicioArca = kInicioArcaPorDefecto;
        GrabaDfg(kInicioArca, inicioArca, QString(), false, QStringLiteral("DATOS"), true, false);
    }
    // The ARCA image is used from the setting's date, that day included. An unreadable setting
    // leaves AFIP.PNG.
    const QDate desdeArca = fechaDiaMesAnio(inicioArca);
    const QString imagenAutoridad = vb::findFileNoCase(
        vb::appPath(), desdeArca.isValid() && desdeArca <= fecha ? QStringLiteral("ARCA.PNG") : QStringLiteral("AFIP.PNG"));

    // A blank setting names the application folder.
    QString logo = RutaCompleta(Cfg(QStringLiteral("RutaImagenes")).trimmed() + QStringLiteral("logo.jpg"));
    // An absolute path is resolved again from the root without regard to case.
    if (logo.startsWith(u'/'))
        logo = vb::findFileNoCase(QStringLiteral("/"), logo.mid(1));
    if (!ExisteArchivo(logo))
        logo.clear();

    // The earlier row is deleted by TC and id alone, whichever workstation wrote it.
    gDll.EjecutaConsultaSQL(QStringLiteral("DELETE AUX_MV_CPTEQR WHERE TC = ")
                            + gDll.SQLValue(c.TC, QStringLiteral("'")).toString()
                            + QStringLiteral(" AND IDCOMPROBANTE = ")
                            + gDll.SQLValue(idComprobante, QStringLiteral("'")).toString());

    ado::Recordset fila;
    // TOP 0 opens an empty, updatable set that exists only to add the new row.
    gDll.AbrirRecordset(QStringLiteral("SELECT TOP 0 * FROM AUX_MV_CPTEQR"), fila, nullptr, ado::adOpenDynamic,
                        ado::adLockOptimistic);
    // If the open or AddNew fails, no row is written. The delete above has already happened.
    if (fila.State() != ado::adStateOpen || !fila.AddNew())
        return;
    ado::Fields &columnas = fila.Fields();
    columnas[QStringLiteral("Usuario")].setValue(IdentidadEquipo);
    columnas[QStringLiteral("TC")].setValue(c.TC);
    columnas[QStringLiteral("IdComprobante")].setValue(idComprobante);
    columnas[QStringLiteral("muestra_logo")].setValue(c.PosicionLogo);
    if (respuesta.trimmed().isEmpty()) {
        // Both binary columns are set to empty byte arrays, so the report shows neither the QR nor
        // the authority image.
        columnas[QStringLiteral("QR_AFIP")].setValue(QByteArray(""));
        columnas[QStringLiteral("IMG_AFIP")].setValue(QByteArray(""));
    } else {
        CargaArchivoEnCampo(columnas[QStringLiteral("QR_AFIP")], archivoQR);
        CargaArchivoEnCampoPorBloques(columnas[QStringLiteral("IMG_AFIP")], imagenAutoridad);
    }
    // A missing logo file forces muestra_logo to "NO", whatever position was asked for.
    if (!logo.isEmpty()) {
        columnas[QStringLiteral("muestra_logo")].setValue(c.PosicionLogo);
        if (c.PosicionLogo.trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0)
            CargaArchivoEnCampoPorBloques(columnas[QStringLiteral("LOGO_EMPRESA")], logo);
    } else {
        columnas[QStringLiteral("muestra_logo")].setValue(QStringLiteral("NO"));
    }
    // Update writes the new row before the recordset is closed.
    fila.Update();
    gDll.CierraRecordset(fila);
}
