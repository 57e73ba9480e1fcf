/*
 * Handles a budget sent to a customer: building the budget link (site host, scrambled account,
 * rewrite inside the message), recording the published file, printing the budget into a new
 * working folder, plus the folder and line-writer helpers. ImprimirPresupuestoParaPublicar calls
 * CrearCarpetaEnvio, fills the print rows through GeneraAuxiliarComprobantes, then prints twice
 * through the shared gReporte, setting its destination and file properties for each print.
 * CambiarLinkPresupuesto finds an earlier anchor only by the exact closing text that AnclaLink
 * writes.
 */
#include "sending/EnlacesDocumento.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/CarpetaTemporal.h"
#include "printing/FilasComprobante.h"
#include "printing/ImprimirComprobante.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Reporte.h"
#include "platform/ui/Operador.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Texto.h"

#include "sending/eMailAux.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#include <array>

namespace {

// Where the account's character stands in its group of three (0 first), group after group:
// the middle, then the last, then the first, and again. The site's budget page reads the
// identifier back with the same cycle, so it must not change.
constexpr std::array<int, 3> kCicloPosiciones = {1, 2, 0};

} // namespace

// The scheme is always https; the setting supplies only the host.
QString SitioPresupuestos()
{
    const QString host = vb::Trim(Cfg(QStringLiteral("PresupuestoWebHost")));
    return QStringLiteral("https://") + (host.isEmpty() ? QStringLiteral("www.brivola.com.ar") : host);
}

// Example for "AB1", with x and y as random fillers: A goes in the middle (xAy), B last (xyB), 1
// first (1xy), giving nine characters. The fillers are new on each call, so one account gives a
// different id every time, yet it reads back the same by position.
QString MezclarDigitos(const QString &texto)
{
    QString r;
    r.reserve(texto.size() * 3);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // bounded(1, 10) yields 1 to 9, so a filler is never 0.
        const QChar relleno1 = QChar(u'0' + QRandomGenerator::global()->bounded(1, 10));
        const QChar relleno2 = QChar(u'0' + QRandomGenerator::global()->bounded(1, 10));
        QString grupo(3, QChar());
        const int posicion = kCicloPosiciones[i % 3];
        grupo[posicion] = texto[i];
        // The first free slot of the group takes relleno1, the second takes relleno2.
        bool primero = true;
        for (int p = 0; p < 3; ++p) {
            if (p == posicion)
                continue;
            grupo[p] = primero ? relleno1 : relleno2;
            primero = false;
        }
        r += grupo;
    }
    return r;
}

QString ArmarLinkPresupuestoWeb(const QString &cuenta, const QString &idContacto)
{
    QString ib = vb::Trim(Cfg(QStringLiteral("DATABASE_ID_WEB")));
    if (ib.isEmpty())
        ib = QStringLiteral("106");
    // Account codes are stored right-aligned with blanks: escaped, the link is not cut at them in
    // a plain-text message, and the site still decodes the same identifier.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(MezclarDigitos(cuenta)));
    return SitioPresupuestos() + QStringLiteral("/ac/budget_file?id=") + id + QStringLiteral("&ib=") + ib
           + QStringLiteral("&idc=") + vb::Trim(idContacto);
}

QString TextoLinkPresupuesto(const QString &TC, const QString &generaLinkPresupuesto)
{
    // Both comparisons ignore case, so "pr" and "si" also turn the link on.
    if (TC.compare(QLatin1String("PR"), Qt::CaseInsensitive) == 0
        && generaLinkPresupuesto.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
    return QString();
}

QString AnclaLink(const QString &link, const QString &texto)
{
    // Its closing "' </a>." is the marker CambiarLinkPresupuesto searches for, so the two texts
    // must change together.
    return QStringLiteral("<a href='") + link + QStringLiteral("'> '") + texto + QStringLiteral("' </a>.");
}

QString CambiarLinkPresupuesto(const QString &mensaje, const QString &TC, const QString &generaLinkPresupuesto,
                               const QString &cuenta, const QString &idContacto)
{
    const QString textoLink = TextoLinkPresupuesto(TC, generaLinkPresupuesto);
    if (textoLink.isEmpty())
        return mensaje;
    const QString apertura = QStringLiteral("<a href='");
    const QString cierre = QStringLiteral("' </a>.");
    QString t = mensaje;
    // The first opening and the first closing are found without regard to case. The span is cut
    // only when the closing comes after the opening; otherwise the message is kept whole and the
    // new anchor is still appended. Example: "Hola <a href='u'> 'T' </a>. Saludos" becomes "Hola
    // \r\n Saludos", then CR LF and the new anchor are added.
    const qsizetype inicio = t.indexOf(apertura, 0, Qt::CaseInsensitive);
    const qsizetype fin = t.indexOf(cierre, 0, Qt::CaseInsensitive);
    if (inicio >= 0 && fin > inicio)
        t = t.left(inicio) + QStringLiteral("\r\n") + t.mid(fin + cierre.size());
    return t + QStringLiteral("\r\n") + AnclaLink(ArmarLinkPresupuestoWeb(cuenta, idContacto), textoLink);
}

bool RegistrarArchivoPresupuesto(const QString &cuenta, const QString &idComprobante, bool esPresupuesto, QString *error)
{
    // Each value is turned into a quoted SQL literal by the shared helper before it is joined into
    // the statements.
    const auto literal = [](const QString &t) { return gDll.SQLValue(t, QStringLiteral("'")).toString(); };
    const QString codigo = literal(vb::Trim(cuenta));
    const QString numero = literal(vb::Trim(idComprobante));
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("Select * from MA_CUENTAS_ARCHIVOS_RELACIONADOS where CUENTA = ") + codigo
                            + QStringLiteral(" AND NroPresupuesto = ") + numero + QStringLiteral(" "),
                        rs);
    // A recordset left closed means the query failed, which is reported rather than read as "no
    // row".
    if (rs.State() != ado::adStateOpen) {
        if (error)
            *error = QStringLiteral("No se pudo leer los archivos de la cuenta");
        return false;
    }
    const bool existe = !rs.Eof();
    gDll.CierraRecordset(rs);
    // A row already present for the account and budget number counts as success, so publishing
    // again adds no duplicate.
    if (existe)
        return true;
    // The same file name fills both RUTA_ARCHIVO and OBSERVACIONES.
    const QString archivo = literal(vb::Trim(idComprobante) + QStringLiteral(".PDF"));
    ado::Connection &cn = gDll.gCnn();
    if (cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS_ARCHIVOS_RELACIONADOS (CUENTA,RUTA_ARCHIVO,OBSERVACIONES, "
                                  "EsPresupuesto,NroPresupuesto) VALUES (")
                   + codigo + u',' + archivo + u',' + archivo + QStringLiteral(",'") + (esPresupuesto ? u'1' : u'0')
                   + QStringLiteral("', ") + numero + u')'))
        return true;
    // The first error the connection lists supplies the reason; it is empty when the connection
    // lists none.
    if (error)
        *error = cn.Errors().Count() > 0 ? cn.Errors().Item(0).Description : QString();
    return false;
}

bool ImprimirPresupuestoParaPublicar(const QString &TC, const QString &IdComprobante, const QString &Cuenta,
                                     const QString &Suc, const QString &Nro, const QString &Letra, QString &Archivo,
                                     QString &ArchivoAdjunto, bool silencioso)
{
    const auto avisar = [silencioso](const QString &texto) {
        if (!silencioso)
            ui::MsgBox(texto, ui::vbCritical, QStringLiteral("Error"));
    };
    // Each call makes a new folder named by date and time.
    const QString carpeta = CrearCarpetaEnvio();
    if (carpeta.isEmpty()) {
        avisar(QStringLiteral("No se pudo crear la carpeta de trabajo del envío"));
        return false;
    }
    // Upper-cased, so "pdf" and "PDF" are treated alike.
    QString formato = vb::Trim(Cfg(QStringLiteral("eMail_formatoadjunto"))).toUpper();
    if (formato.isEmpty())
        formato = QStringLiteral("PDF");
    // A PDF is not printed directly. For "PDF", a saved report is printed as account + "1.RPT" and
    // then exported to account + "1.PDF". For "XLS", account + "1.XLS" is printed and there is no
    // export.
    const QString impreso = formato == QLatin1String("PDF") ? QStringLiteral("RPT") : formato;
    const QHash<QString, int> tipos = {{QStringLiteral("HTML"), maker::Reporte::kTipoHtml},
                                       {QStringLiteral("HTM"), maker::Reporte::kTipoHtml},
                                       {QStringLiteral("RTF"), maker::Reporte::kTipoRtf},
                                       {QStringLiteral("XLS"), maker::Reporte::kTipoXlsx},
                                       {QStringLiteral("RPT"), maker::Reporte::kTipoReporteGuardado}};
    if (!tipos.contains(impreso)) {
        avisar(QStringLiteral("El formato de adjunto ") + formato + QStringLiteral(" no es válido"));
        return false;
    }

    // One copy, into the file named by the print properties, in their format.
    const auto imprimir = [&](const QString &ruta, int tipo) {
        // The shared report's file name and type are set before each print. Success is judged only
        // by whether the file exists afterwards.
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), ruta);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), tipo);
        QStringList orden{QString()};
        QString formula;
        qint16 destino = gReporte.Destino();
        bool contable = false;
        ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), vb::Trim(TC), orden, formula, {QString()}, destino,
                            false, QString(), QString(), contable, true);
        return QFileInfo::exists(ruta);
    };
    Archivo = carpeta + Cuenta + QStringLiteral(".htm");
    // The file destination is set before the rows are generated and stays set for both prints.
    gReporte.setDestino(maker::Reporte::DestinoArchivo);
    QString tc = TC;
    // Rows the database refused have been told of already: nothing is printed from them.
    if (!GeneraAuxiliarComprobantes(tc, Suc, Nro, Letra, QStringLiteral("0"), 3, QString(), QString(), QString(),
                                    QString(), QString(), QString(), QString(), false))
        return false;
    ArchivoAdjunto = carpeta + Cuenta + QStringLiteral("1.") + impreso;
    // The && means the attachment is printed only after the page was written.
    bool escrito = imprimir(Archivo, maker::Reporte::kTipoHtml) && imprimir(ArchivoAdjunto, tipos.value(impreso));
    if (escrito && formato == QLatin1String("PDF")) {
        const QString pdf = carpeta + Cuenta + QStringLiteral("1.PDF");
        escrito = eMailAux::ExportarArchivo(ArchivoAdjunto, pdf, maker::Reporte::kTipoPdf) && QFileInfo::exists(pdf);
        ArchivoAdjunto = pdf;
    }
    // Any of the three failures (page, attachment or export) gives the same notice, shown only
    // when silencioso is not set.
    if (!escrito)
        avisar(QStringLiteral("No se pudo imprimir el presupuesto ") + vb::Trim(IdComprobante)
               + QStringLiteral(" para publicarlo"));
    return escrito;
}

QString CrearCarpetaEnvio(const QDateTime &ahora)
{
    // With a short date form of dd/MM/yyyy, the date level reads dd-MM-yyyy; a time of 14:07:09
    // gives the level "14.07.09".
    const QString fecha = ahora.date().toString(vb::regional().shortDate).replace(u'/', u'-');
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm:ss")).replace(u':', u'.');
    QString carpeta = CarpetaTemporal();
    if (carpeta.isEmpty())
        return QString();
    // Levels are made one at a time, so any missing parent is created; an existing level is
    // reused, so two calls in the same second share one folder.
    for (const QString &nivel : {QStringLiteral("E-MAILS"), QStringLiteral("ENVIOS"), fecha, hora}) {
        if (!carpeta.endsWith(u'/'))
            carpeta += u'/';
        carpeta += nivel;
        if (!QDir(carpeta).exists() && !QDir().mkdir(carpeta))
            return QString();
    }
    // The trailing separator lets callers append file names directly.
    return carpeta + u'/';
}

void crearArchivo(const QString &ruta, const QString &Dato, bool NoAgrega)
{
    QFile f(ruta);
    // NoAgrega empties the file first; otherwise the line is appended, and the file is created
    // when it does not exist yet.
    if (f.open(NoAgrega ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append))
        f.write(vb::toWindows1252(Dato + QStringLiteral("\r\n")));
}
