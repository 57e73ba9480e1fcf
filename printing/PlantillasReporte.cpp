// Template resolution of vouchers and fixed reports: TA_REPORTES with its workstation rows, the
// folder templates of "RM" delivery notes of letter R and of electronic vouchers, fall-backs.
#include "printing/PlantillasReporte.h"

#include "core/config/Configuracion.h"
#include "printing/ContextoFilas.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"

#include <QFileInfo>

namespace {

// Ends with "/" so that file names can be appended directly.
QString carpetaAplicacion()
{
    return vb::appPath() + u'/';
}

// Backslashes in stored folders become "/" before the file is looked up in the folder without
// regard to case.
QString enCarpeta(const QString &carpeta, const QString &archivo)
{
    QString c = carpeta;
    c.replace(u'\\', u'/');
    return vb::findFileNoCase(vb::sinSeparadorFinal(c), archivo);
}

// Counts as found only when the recordset opened and is not at BOF. Callers close rs themselves in
// every case, because the same recordset is reused for the next query.
bool abrir(const QString &sentencia, ado::Recordset &rs)
{
    gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    return rs.State() == ado::adStateOpen && !rs.Bof();
}

QString consultaReportes(const QString &nombre)
{
    // The name is trimmed, so stored names with padding still match.
    return QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = ") + LiteralTexto(nombre.trimmed());
}

// True when the type's SISTEMA in V_TA_CPTE is "Compras", ignoring case and spaces.
bool esCompras(const QString &codigo)
{
    return gDll.DatosTabla(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("SISTEMA"), QStringLiteral("Codigo"), 8,
                           QString(), true)
               .toString()
               .trimmed()
               .compare(QLatin1String("Compras"), Qt::CaseInsensitive)
        == 0;
}

// The template of the type code a voucher name begins with ("FC-A" -> "FC.RPT"), else the
// purchases template for purchase types.
QString plantillaDeRespaldo(const QString &nombre)
{
    const QString app = carpetaAplicacion();
    QString archivo;
    const qsizetype largo = nombre.size();
    // A name of 4 to 6 characters with "-" second to last is taken as type plus letter. "FC-A"
    // tries "FC.RPT" and "NCE-B" tries "NCE.RPT".
    if (largo >= 4 && largo <= 6 && nombre.at(largo - 2) == u'-') {
        const QString candidato = enCarpeta(app, nombre.left(largo - 2) + QStringLiteral(".RPT"));
        if (ExistePlantilla(candidato))
            archivo = candidato;
    } else if (esCompras(nombre)) {
        archivo = app + QStringLiteral("CpteCompras.RPT");
    }
    // This is a second chance on the prefix before the first dash. For example, "FCC-A" with no
    // FCC.RPT in the folder gets the purchases template when "FCC" is a purchases type.
    if (archivo.isEmpty()) {
        const qsizetype guion = nombre.indexOf(u'-');
        if (esCompras(guion < 0 ? nombre : nombre.left(guion)))
            archivo = app + QStringLiteral("CpteCompras.RPT");
    }
    // May be empty. ArchivoReporte then goes on to its final default.
    return archivo;
}

QString archivoDe(const QString &entrada, const QString &nombre)
{
    // ArchivoReporte takes its entry by non-const reference, so a copy is passed instead of the
    // caller's value.
    QString archivo = entrada;
    return ArchivoReporte(archivo, nombre);
}

// The first voucher date that cannot be read stops at the error reporter: the answer decides.
enum class Paso { Repetir, Seguir, Salir };
Paso errorDeFecha(const QString &valor)
{
    // Retry asks again, Ignore keeps the template already chosen, and any other answer abandons
    // the date check.
    const int respuesta = RegistraError({13, QStringLiteral("No coinciden los tipos: ") + valor + QStringLiteral(" no es una fecha"),
                                         QStringLiteral("Valdrix")},
                                        BotonesErrorPorDefecto, QStringLiteral("NombreReporte$"));
    if (respuesta == ui::vbRetry)
        return Paso::Repetir;
    return respuesta == ui::vbIgnore ? Paso::Seguir : Paso::Salir;
}

} // namespace

bool ExistePlantilla(const QString &ruta)
{
    // A path as given is tried first. Only a failed try cleans off quotes and backslashes and
    // retries the name without regard to case.
    if (ExisteArchivo2(ruta))
        return true;
    QString limpia = ruta;
    limpia.remove(u'"');
    limpia.replace(u'\\', u'/');
    const QFileInfo info(limpia);
    // A path that is empty, or that ends in a separator, names no file.
    if (limpia.isEmpty() || info.fileName().isEmpty())
        return false;
    return ExisteArchivo2(vb::findFileNoCase(info.path(), info.fileName()));
}

QString PlantillaDeClave(const QString &Clave)
{
    return enCarpeta(carpetaAplicacion(), Clave.trimmed() + QStringLiteral(".rpt"));
}

QString ArchivoReporte(QString &Archivo, const QString &NombreRpt)
{
    const QString app = carpetaAplicacion();
    // An empty entry takes the report's own file in the application folder, then the fall-back of
    // its type.
    if (Archivo.isEmpty()) {
        Archivo = enCarpeta(app, NombreRpt + QStringLiteral(".rpt"));
        if (!ExistePlantilla(Archivo))
            Archivo = plantillaDeRespaldo(NombreRpt);
    }
    // An entry without the ".rpt" suffix is taken as a bare name in the application folder, so
    // "FCX" becomes the application folder's "FCX.rpt".
    if (!Archivo.trimmed().endsWith(QLatin1String(".RPT"), Qt::CaseInsensitive))
        Archivo = enCarpeta(app, Archivo + QStringLiteral(".rpt"));
    // The default assigned here gets no further existence check.
    if (!ExistePlantilla(Archivo)) {
        const QString porDefecto = app + NombreRpt + QStringLiteral(".rpt");
        ui::MsgBox(QStringLiteral("No se encuentra el Archivo ") + Archivo + QStringLiteral(" (") + NombreRpt + u')'
                       + QStringLiteral(" por favor verifique la configuración de Reportes") + QStringLiteral("\r\n")
                       + QStringLiteral(" Se tomara en su lugar el formulario ") + porDefecto,
                   ui::vbCritical, QStringLiteral("Aviso al Operador"));
        Archivo = porDefecto;
    }
    return Archivo;
}

QString NombreReporte(QString &NombreRpt, const QString &SwitchEquipo, CopiasReporte *Copias,
                      const QString &IdComprobante)
{
    const maker::Sistema sistema;
    const QString id = IdComprobante.trimmed();
    const qsizetype guion = NombreRpt.indexOf(u'-');
    const QString tipo = guion < 0 ? QString() : NombreRpt.left(guion);
    const QString equipo = sistema.NombreEquipo().toUpper().trimmed();

    ado::Recordset rs;
    bool electronico = false;
    QVariant fechaComprobante;
    // A row in the electronic view marks the voucher as electronic. Its date is kept for the QR
    // cut-off below.
    if (abrir(QStringLiteral("select * from V_MV_CPTE_ELECTRONICOS WHERE TC=") + LiteralTexto(tipo)
                  + QStringLiteral(" AND IDCOMPROBANTE=") + LiteralTexto(id),
              rs)) {
        electronico = true;
        fechaComprobante = rs.Fields()["Fecha_CPTE"].Value();
    }
    gDll.CierraRecordset(rs);

    // "EEFC-E" becomes "FC-E". Every later lookup uses the shortened name.
    for (const char *electronicoDoble : {"EEFC-E", "EENC-E", "EEND-E"})
        if (NombreRpt.compare(QLatin1String(electronicoDoble), Qt::CaseInsensitive) == 0)
            NombreRpt = NombreRpt.mid(2);
    const QString base = NombreRpt;

    QString primero = base;
    // The workstation key "equipo|usuario|name" is tried first, and the caller's NombreRpt
    // receives it whether or not such a row exists.
    if (SwitchEquipo.trimmed().isEmpty()) {
        primero = sistema.NombreEquipo() + u'|' + sistema.NombreUsuario() + u'|' + base;
        NombreRpt = primero;
    }

    QString resultado;
    bool filaEstacion = false;
    static const char *const kColumnas[4] = {"Archivo", "Archivo2", "Archivo3", "Archivo4"};
    if (abrir(consultaReportes(primero), rs)) {
        filaEstacion = true;
        resultado = archivoDe(TextoCampo(rs, "Archivo"), base);
        // In the workstation row each copy column goes through ArchivoReporte on its own, so a
        // blank column takes the default rather than repeating the previous copy.
        if (Copias)
            for (int i = 0; i < 4; ++i)
                (*Copias)[i] = archivoDe(TextoCampo(rs, kColumnas[i]), base);
    } else if (abrir(consultaReportes(base), rs)) {
        resultado = archivoDe(TextoCampo(rs, "Archivo"), base);
        if (Copias) {
            // A blank column repeats the copy before it.
            (*Copias)[0] = resultado;
            for (int i = 1; i < 4; ++i) {
                const QString entrada = TextoCampo(rs, kColumnas[i]);
                (*Copias)[i] = entrada.isEmpty() ? (*Copias)[i - 1] : archivoDe(entrada, base);
            }
        }
    } else {
        bool hallado = false;
        // "LiqOpg" borrows the first row named "OPG-X" or "PG-X" the query returns.
        if (base.compare(QLatin1String("LiqOpg"), Qt::CaseInsensitive) == 0
            && abrir(QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' "), rs)) {
            hallado = true;
            resultado = archivoDe(TextoCampo(rs, "Archivo"), base);
            if (Copias)
                for (int i = 0; i < 4; ++i)
                    (*Copias)[i] = archivoDe(TextoCampo(rs, kColumnas[i]), base);
        }
        if (!hallado) {
            // With no row at all, every copy gets the same default or fall-back template.
            resultado = archivoDe(QString(), base);
            if (Copias)
                Copias->fill(resultado);
        }
    }
    gDll.CierraRecordset(rs);

    // Delivery notes of letter R print the business unit's own template.
    if (tipo.trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 && id.endsWith(u'R', Qt::CaseInsensitive)) {
        const QString unidad = gDll.DatosTabla(QStringLiteral("V_MV_CPTE"), id, QStringLiteral("UNEGOCIO"),
                                               QStringLiteral("IDCOMPROBANTE"), 8,
                                               QStringLiteral(" TC='RM' AND IDCOMPROBANTE=") + LiteralTexto(id), true)
                                   .toString();
        if (!unidad.trimmed().isEmpty()) {
            // The business-unit code is fitted to 4 characters to match CODIGO.
            const bool hayUnidad = abrir(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=")
                                             + LiteralTexto(maker::Funciones().AjustarAncho(unidad.trimmed(), 4)),
                                         rs);
            const QString carpetaUnidad = hayUnidad ? TextoCampo(rs, "ruta_reporte").trimmed() : QString();
            gDll.CierraRecordset(rs);
            // When the unit has its own folder, only the copies change, and only if RM-R.rpt
            // exists there. Without one, the e-invoice folder's RM-R.rpt replaces the main
            // template as well.
            if (!carpetaUnidad.isEmpty()) {
                const QString ruta = enCarpeta(carpetaUnidad, QStringLiteral("RM-R.rpt"));
                if (Copias && ExistePlantilla(ruta))
                    Copias->fill(ruta);
            } else {
                const QString carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();
                const QString ruta = enCarpeta(carpeta, QStringLiteral("RM-R.rpt"));
                if (!carpeta.isEmpty() && ExistePlantilla(ruta)) {
                    resultado = ruta;
                    if (Copias)
                        Copias->fill(ruta);
                }
            }
        }
    }

    if (electronico) {
        QString inicioQR = Cfg(QStringLiteral("FechaInicioeFacQR")).trimmed();
        if (inicioQR.isEmpty())
            inicioQR = QStringLiteral("01/03/2021");

        // A setting prefixed with the uppercased workstation name wins over the general one.
        QString configurada = Cfg(equipo + QStringLiteral("_RUTA_FORMULARIOS_EFACTURA")).trimmed();
        if (configurada.isEmpty())
            configurada = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();

        QString carpeta = configurada;
        if (!id.isEmpty()) {
            // The unit is found by point of sale, the first four id characters. Its folder is used
            // only when usaefc is "1" or "true".
            if (abrir(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV)=") + LiteralTexto(id.left(4).trimmed()), rs)) {
                const QString usaEfc = rs.Fields()["usaefc"].Value().toString().trimmed();
                const QString ruta = TextoCampo(rs, "ruta_reporte").trimmed();
                if ((usaEfc == QLatin1String("1") || usaEfc.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    && !ruta.isEmpty())
                    carpeta = ruta;
            } else if (filaEstacion && Copias) {
                carpeta.clear();
            }
            gDll.CierraRecordset(rs);
        }

        if (!carpeta.isEmpty()) {
            // The base "FC-A" looks for "eFC-A.RPT". Vouchers dated before the QR start use
            // "eFC-A_SINQR.RPT".
            QString nombre = enCarpeta(carpeta, u'e' + base + QStringLiteral(".RPT"));
            for (;;) {
                bool okCpte = false;
                bool okInicio = false;
                const QDateTime fecha = vb::CDate(fechaComprobante, &okCpte);
                const QDateTime inicio = vb::CDate(inicioQR, &okInicio);
                if (okCpte && okInicio) {
                    if (fecha < inicio)
                        nombre = enCarpeta(carpeta, u'e' + base + QStringLiteral("_SINQR.RPT"));
                    break;
                }
                // The voucher's date is reported when it cannot be read, and the start setting
                // otherwise. A retry reads the same values again.
                const Paso paso = errorDeFecha(okCpte ? inicioQR : fechaComprobante.toString());
                if (paso == Paso::Seguir)
                    break;
                // Abandoning returns the template chosen before the electronic step.
                if (paso == Paso::Salir)
                    return resultado;
            }
            // The electronic name still passes through ArchivoReporte, so a missing file is
            // reported and replaced by the default.
            resultado = ArchivoReporte(nombre, base);
            if (Copias)
                Copias->fill(resultado);
        }
    }
    return resultado;
}
