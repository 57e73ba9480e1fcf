#include "sending/CorreoDocumento.h"

#include "core/config/ArchivoPie.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "core/util/CarpetaTemporal.h"
#include "core/util/RegistraError.h"
#include "lookup/TextoConsulta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Motor.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Texto.h"
#include "printing/FilasComprobante.h"
#include "printing/FormulaSeleccion.h"
#include "printing/ImprimirComprobante.h"
#include "printing/MailsComprobante.h"
#include "receipts/ReciboAuxiliar.h"
#include "sending/EnlacesDocumento.h"
#include "sending/FrmEnviar.h"
#include "sending/eMailAux.h"

#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

// The operator ended the method after a failure: nothing more runs and the window stays loaded.
struct Abandono {};

// One statement of the method; `accion` gives the error of its failure. The failure goes to the
// operator under the routine name "Aceptar": retry runs the statement again, ignore goes on with
// the next one (false), any other answer ends the method.
bool sentencia(const std::function<std::optional<ErrorInfo>()> &accion)
{
    for (;;) {
        const std::optional<ErrorInfo> error = accion();
        if (!error)
            return true;
        const int respuesta = RegistraError(*error, BotonesErrorPorDefecto, QStringLiteral("Aceptar"));
        if (respuesta == ui::vbRetry)
            continue;
        if (respuesta == ui::vbIgnore)
            return false;
        throw Abandono{};
    }
}

ErrorInfo errorCerrado()
{
    return {3704, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."),
            QStringLiteral("ADODB.Recordset")};
}

ErrorInfo errorRuta(const QString &ruta)
{
    return {75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta, QStringLiteral("VerificaeMail")};
}

// Opens `sql` read-only; a recordset that the database object's own handling left closed is a
// failure of the statement.
bool abrir(const QString &sql, ado::Recordset &rs)
{
    return sentencia([&]() -> std::optional<ErrorInfo> {
        gDll.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (rs.State() == ado::adStateOpen)
            return std::nullopt;
        return errorCerrado();
    });
}

constexpr int kTwip = 15;

bool es(const QString &tc, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos)
        if (tc.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString texto(const QVariant &v)
{
    return maker::Funciones().ValorSinNulo(v).toString();
}

// One call of the document step: its files, formats and the print settings in force.
struct Documento {
    QString &Cuenta;
    QString &TC;
    const QString &Id;
    ArchivosDocumento &archivos;
    int tipoArchivo = 0;
    QString adjunto;

    QString base(const QString &tc) const { return archivos.Carpeta + Cuenta + u'_' + tc.trimmed(); }

    void FijarArchivoPagina()
    {
        archivos.Pagina = base(TC) + QStringLiteral(".htm");
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), archivos.Pagina);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), QStringLiteral("22"));
    }

    QString formato() const
    {
        const QString f = vb::Trim(Cfg(QStringLiteral("eMail_formatoadjunto")));
        return f.isEmpty() ? QStringLiteral("PDF") : f;
    }

    void FijarArchivoAdjunto()
    {
        QString f = formato();
        if (f.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0)
            f = QStringLiteral("RPT");
        tipoArchivo = TipoArchivoFormato(f, tipoArchivo);
        adjunto = base(TC) + QStringLiteral("1.") + f;
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), adjunto);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), tipoArchivo);
    }

    void ExportarAdjuntoPdf()
    {
        const QString f = formato();
        tipoArchivo = TipoArchivoFormato(f, tipoArchivo);
        // A print to the report window wrote no file to export.
        if (f.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0 || gReporte.Destino() == maker::Reporte::DestinoVentana)
            return;
        const QString pdf = base(TC) + QStringLiteral("1.") + f;
        eMailAux::ExportarArchivo(adjunto, pdf, maker::Reporte::kTipoPdf);
        adjunto = pdf;
    }

    // The print call of the voucher driver, to the destination in force; `formula` is left as
    // the driver used it, for the next print.
    void imprimir(const QString &tc, const QString &clase, QString &formula, const QStringList &formulas,
                  const QString &formulario)
    {
        QStringList orden{QString()};
        qint16 destino = gReporte.Destino();
        bool contable = false;
        ImprimirComprobante(tc, Id, QStringLiteral("0"), clase, orden, formula, formulas, destino, false, QString(),
                            formulario, contable, true);
    }

    // The page print, then the attachment print, then the PDF export when asked for.
    void par(const QString &tc, const QString &clase, QString &formula, const QStringList &formulas,
             const QString &formulario = QString())
    {
        imprimir(tc, clase, formula, formulas, formulario);
        FijarArchivoAdjunto();
        imprimir(tc, clase, formula, formulas, formulario);
        ExportarAdjuntoPdf();
    }
};

struct Certificado {
    const char *condicion, *tc, *clase;
};

} // namespace

int TipoArchivoFormato(const QString &formato, int anterior)
{
    const QString f = formato.trimmed().toUpper();
    if (f == QLatin1String("HTML") || f == QLatin1String("HTM"))
        return maker::Reporte::kTipoHtml;
    if (f == QLatin1String("RTF"))
        return maker::Reporte::kTipoRtf;
    if (f == QLatin1String("XLS"))
        return maker::Reporte::kTipoXlsx;
    if (f == QLatin1String("PDF"))
        return maker::Reporte::kTipoPdf;
    if (f == QLatin1String("RPT"))
        return maker::Reporte::kTipoReporteGuardado;
    return anterior;
}

namespace {

// The document step; a failure the operator does not retry or ignore leaves it by Abandono.
PasoDocumento prepararDocumento(FrmEnviar &ventana, QString &Cuenta, QString &TC, const QString &IdComprobante,
                                bool PorPantalla, ArchivosDocumento &archivos)
{
    if (vb::Trim(Cuenta).isEmpty())
        Cuenta = IdComprobante;
    Documento d{Cuenta, TC, IdComprobante, archivos};
    sentencia([&]() -> std::optional<ErrorInfo> {
        archivos.Carpeta = CrearCarpetaEnvio();
        if (!archivos.Carpeta.isEmpty())
            return std::nullopt;
        return errorRuta(CarpetaTemporal() + QStringLiteral("E-MAILS"));
    });
    if (archivos.Carpeta.isEmpty()) // ignored: the files go to the temporary folder itself
        archivos.Carpeta = CarpetaTemporal();
    // With no temporary folder at all there is nowhere to print: the mail ends there.
    if (archivos.Carpeta.isEmpty())
        throw Abandono{};
    d.FijarArchivoPagina();
    gReporte.setDestino(PorPantalla ? maker::Reporte::DestinoVentana : maker::Reporte::DestinoArchivo);

    QString formula;
    if (es(TC, {"FCC", "NCC", "LNCC", "NDC", "LNDC", "RMC", "FPC", "NCCP"}))
        formula = QStringLiteral("{C_MV_CPTE.CUENTA}= ") + report::literalTexto(vb::Trim(Cuenta));
    const QString suc = IdComprobante.mid(0, 4), num = IdComprobante.mid(4, 8), letra = IdComprobante.mid(12, 1);
    const QString tcLlamador = TC;
    QString principal;
    const auto numeroCfg = [](const char *clave) {
        return maker::Funciones().TextoAEntero(Cfg(QString::fromLatin1(clave)));
    };

    if (es(TC, {"@CJA"})) {
        // Nothing is printed for a cash closing: no report is settled for it.
        archivos.Pagina.clear();
    } else if (es(TC, {"CB", "CBCT", "CBFP", "PG", "PGFP", "OPG", "IBR", "IVA", "GAN"})) {
        const bool recibo = es(TC, {"CB", "CBCT", "CBFP"});
        QStringList formulas{QString()};
        if (!GeneraAuxiliarRecibo_PagoCobranza(TC, suc, num, letra, recibo ? QString() : Cuenta, formulas,
                                               numeroCfg("CobranzasCopiasPorPagina"), numeroCfg("CobranzasItems")))
            return PasoDocumento::Terminado;
        d.par(TC, recibo ? TC : QStringLiteral("LiqOPG"), formula, formulas);
        if (!recibo) {
            principal = d.adjunto;
            static const Certificado certificados[] = {
                {" and LIVA_Ret_IBtos > 0 ", "IBR", "RETIBR"},
                {" and LIVA_Ret_Ganancias > 0   ", "GAN", "RETIGAN"},
                {" and LIVA_Ret_Perc > 0   ", "IVA", "RETIVA"},
            };
            QStringList guardados;
            for (const Certificado &c : certificados) {
                ado::Recordset rs;
                // A certificate whose query failed and was ignored is skipped.
                abrir(QStringLiteral("select * from MV_ASIENTOS where tc = ")
                                        + gDll.SQLValue(tcLlamador, QStringLiteral("'")).toString()
                                        // The id's pieces one by one: the same rows on every engine.
                                        + QStringLiteral(" and SUCURSAL = ") + gDll.SQLValue(suc, QStringLiteral("'")).toString()
                                        + QStringLiteral(" and NUMERO = ") + gDll.SQLValue(num, QStringLiteral("'")).toString()
                                        + QStringLiteral(" and LETRA = ") + gDll.SQLValue(letra, QStringLiteral("'")).toString()
                                        + QStringLiteral(" and cuenta = ") + gDll.SQLValue(Cuenta, QStringLiteral("'")).toString()
                                        + QString::fromLatin1(c.condicion),
                                    rs);
                const bool hay = rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof();
                gDll.CierraRecordset(rs);
                if (!hay)
                    continue;
                TC = QString::fromLatin1(c.tc);
                d.FijarArchivoPagina();
                QString formulaCertificado = es(QString::fromLatin1(c.clase), {"RETIBR"}) ? formula : QString();
                d.par(tcLlamador, QString::fromLatin1(c.clase), formulaCertificado, {QString()});
                if (es(QString::fromLatin1(c.clase), {"RETIBR"}))
                    formula = formulaCertificado;
                guardados << d.adjunto.trimmed();
            }
            TC = tcLlamador;
            archivos.Adjuntos = guardados.isEmpty() ? principal : principal + u';' + guardados.join(u';');
            archivos.Adjuntos.replace(QStringLiteral(";;"), QStringLiteral(";"));
        }
    } else {
        QString tc = TC;
        if (!GeneraAuxiliarComprobantes(tc, suc, num, letra, QStringLiteral("0"), 3, QString(), QString(), QString(),
                                        QString(), QString(), QString(), QString()))
            return PasoDocumento::Terminado;
        d.par(TC, TC, formula, {}, QStringLiteral("Todos"));
    }
    if (principal.isEmpty())
        archivos.Adjuntos = d.adjunto;
    TC = tcLlamador;
    if (PorPantalla)
        return PasoDocumento::PorPantalla;

    // The web view shows the mails' footer page while the window is filled.
    QTextBrowser *vista = ventana.WebBrowser1;
    vista->setVisible(true);
    vista->setGeometry(10 / kTwip, vista->y(), ventana.width() - 260 / kTwip, vista->height());
    QString pie;
    GeneraArchivoPie(pie);
    if (!pie.isEmpty())
        vista->setSource(QUrl::fromLocalFile(QFileInfo(pie).absoluteFilePath()));
    ventana.update();
    return PasoDocumento::Listo;
}

} // namespace

PasoDocumento PrepararAdjuntosDocumento(FrmEnviar &ventana, QString &Cuenta, QString &TC, const QString &IdComprobante,
                                        bool PorPantalla, ArchivosDocumento &archivos)
{
    const QString tcLlamador = TC;
    try {
        return prepararDocumento(ventana, Cuenta, TC, IdComprobante, PorPantalla, archivos);
    } catch (const Abandono &) {
        TC = tcLlamador;
        return PasoDocumento::Abandonado;
    }
}

namespace {

// A value of a table as a statement of the method: a failed read (Null after the database
// object's own handling) goes to the operator.
QString datoTabla(const char *tabla, const QString &valor, const char *columna, const char *campo)
{
    QString r;
    sentencia([&]() -> std::optional<ErrorInfo> {
        const QVariant v = gDll.DatosTabla(QString::fromLatin1(tabla), valor, QString::fromLatin1(columna),
                                           QString::fromLatin1(campo), 8, QString(), true, false);
        if (!v.isValid())
            return ErrorInfo{94, QStringLiteral("Uso no válido de Null"), QStringLiteral("VerificaeMail")};
        r = texto(v);
        return std::nullopt;
    });
    return r;
}

QString descripcionCuenta(const QString &Cuenta)
{
    return datoTabla("ma_cuentas", Cuenta, "descripcion", "codigo");
}

// A column of the rule's row; Null gives an empty text, a closed rule a failure.
QString columnaRegla(ado::Recordset &regla, const char *columna)
{
    QString r;
    sentencia([&]() -> std::optional<ErrorInfo> {
        if (regla.State() != ado::adStateOpen || regla.Bof() || regla.Eof())
            return errorCerrado();
        r = texto(regla.Fields()[QString::fromLatin1(columna)].Value());
        return std::nullopt;
    });
    return r;
}

// The window filled for the send: from the rule's row, or (forced) from its own boxes and the
// defaults.
void PrepararVentanaEnvio(FrmEnviar &v, const QString &Cuenta, const QString &TC, const QString &IdComprobante,
                          const QString &eMailFijo, const ArchivosDocumento &archivos, ado::Recordset *regla)
{
    QString pie = v.ArchivoWeb;
    GeneraArchivoPie(pie);
    v.ArchivoWeb = pie;
    v.TC = TC;
    v.IdComprobante = IdComprobante;
    v.Cuenta = Cuenta;
    v.txtAttach->setText(archivos.Adjuntos);
    v.archAdjunto = archivos.Adjuntos;
    if (!vb::Trim(Cuenta).isEmpty()) {
        v.txtParaWhatsapp->setText(datoTabla("vt_clientes", Cuenta, "fax", "Codigo"));
        v.LblMailWSapp->setText(v.txtParaWhatsapp->text());
    }

    const QString de = QStringLiteral("De"), para = QStringLiteral("Para"), asunto = QStringLiteral("Asunto"),
                  mensaje = QStringLiteral("Mensaje");
    const auto contactos = [&] { return eMailFijo.isEmpty() ? ObtieneMailsComprobante(TC, Cuenta) : eMailFijo; };
    if (!regla) {
        if (vb::Trim(v.texto(de)).isEmpty())
            v.setTexto(de, vb::Trim(Cfg(QStringLiteral("email_de"))));
        if (!vb::Trim(Cuenta).isEmpty() && vb::Trim(v.texto(para)).isEmpty())
            v.setTexto(para, contactos());
        if (vb::Trim(v.texto(asunto)).isEmpty())
            v.setTexto(asunto, TC + u' ' + IdComprobante + u' ' + descripcionCuenta(Cuenta));
    } else {
        v.setTexto(de, columnaRegla(*regla, "De"));
        v.setTexto(para, contactos());
        if (vb::Trim(v.texto(para)).isEmpty())
            v.setTexto(para, columnaRegla(*regla, "Para"));
        v.setTexto(asunto, columnaRegla(*regla, "Asunto") + u'(' + TC + u' ' + IdComprobante + QStringLiteral(") ")
                               + descripcionCuenta(Cuenta));
        v.setTexto(mensaje, columnaRegla(*regla, "Mensaje"));
    }

    // A budget's link names the recipient just filled in.
    QString pagina, adjunto = archivos.Adjuntos;
    v.ObtenerLink(IdComprobante.mid(0, 4), IdComprobante.mid(4, 8), IdComprobante.mid(12, 1), true, pagina, adjunto);

    v.WebBrowser1->hide();
    QWidget *caja = v.txtfields(mensaje);
    caja->resize(caja->width(), 5460 / kTwip);
    v.CargaMensaje();
    v.MostrarAntes = false;
}

// The window unloads; a shown window is closed as well.
void descargar(FrmEnviar &v)
{
    v.reject();
}

void verificaeMail(FrmEnviar &ventana, QString &Cuenta, QString &TC, const QString &IdComprobante, bool &PorPantalla,
                   bool &ForzarEnvio, const QString &eMailFijo)
{
    ventana.txtfields(QStringLiteral("De")); // the first touch loads the window
    if (ventana.ChkAutomatico->isChecked())
        ForzarEnvio = true;

    bool sinConfirmacion = false;
    ArchivosDocumento archivos;
    const auto enviarOMostrar = [&] {
        if (sinConfirmacion) {
            ventana.cmdSend_Click();
        } else {
            ventana.pSalir = false;
            ventana.MostrarAntes = true;
            ui::mostrarModal(&ventana);
        }
        sentencia([&]() -> std::optional<ErrorInfo> {
            if (archivos.Pagina.isEmpty() || !QFile::exists(archivos.Pagina) || QFile::remove(archivos.Pagina))
                return std::nullopt;
            return errorRuta(archivos.Pagina);
        });
    };
    // The document step's outcome: false when the method ends there.
    const auto documento = [&](bool porPantalla, ado::Recordset *regla) {
        switch (PrepararAdjuntosDocumento(ventana, Cuenta, TC, IdComprobante, porPantalla, archivos)) {
        case PasoDocumento::Listo:
            return true;
        case PasoDocumento::Terminado:
            if (regla)
                gDll.CierraRecordset(*regla);
            descargar(ventana);
            return false;
        case PasoDocumento::PorPantalla:
            return false;
        case PasoDocumento::Abandonado:
            throw Abandono{};
        }
        return false;
    };

    if (ForzarEnvio) {
        sinConfirmacion = eMailAux::valores().ModoEnvioMail == 1;
        PorPantalla = false;
        if (!TC.isEmpty() && !documento(false, nullptr))
            return;
        PrepararVentanaEnvio(ventana, Cuenta, TC, IdComprobante, eMailFijo, archivos, nullptr);
        enviarOMostrar();
        descargar(ventana);
        return;
    }

    // The type code enters the pattern as a literal, its wildcards escaped.
    bool escapado = false;
    const QString patron = textoLikeSeguro(TC, &escapado);
    ado::Recordset regla;
    abrir(QStringLiteral("select * from v_ma_email where codigoactivador like '%") + patron + QStringLiteral("%'")
              + clausulaEscape(escapado) + QStringLiteral(" and baja = 0"),
          regla);
    // Whether a rule applies; a failed query, ignored, goes on as though one did.
    bool hayRegla = true;
    sentencia([&]() -> std::optional<ErrorInfo> {
        if (regla.State() != ado::adStateOpen)
            return errorCerrado();
        hayRegla = !regla.Bof() && !regla.Eof();
        return std::nullopt;
    });
    if (!hayRegla) {
        gDll.CierraRecordset(regla);
        descargar(ventana);
        return;
    }
    sentencia([&]() -> std::optional<ErrorInfo> {
        if (regla.State() != ado::adStateOpen || regla.Bof() || regla.Eof())
            return errorCerrado();
        const QVariant sc = regla.Fields()[QStringLiteral("SinConfirmacion")].Value();
        if (!sc.isNull())
            sinConfirmacion = sc.toInt() != 0;
        return std::nullopt;
    });
    if (!documento(PorPantalla, &regla))
        return;
    PrepararVentanaEnvio(ventana, Cuenta, TC, IdComprobante, eMailFijo, archivos, &regla);
    gDll.CierraRecordset(regla);
    enviarOMostrar();
    descargar(ventana);
}

} // namespace

void VerificaeMail(FrmEnviar &ventana, QString &Cuenta, QString &TC, const QString &IdComprobante, bool &PorPantalla,
                   bool &ForzarEnvio, const QString &eMailFijo)
{
    const QString tcLlamador = TC;
    try {
        verificaeMail(ventana, Cuenta, TC, IdComprobante, PorPantalla, ForzarEnvio, eMailFijo);
    } catch (const Abandono &) {
        // Ended by the operator: the window stays loaded as the failure left it.
        TC = tcLlamador;
    }
}
