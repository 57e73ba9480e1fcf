/*
 * Shared helpers for the mail window. There is one process-wide ValoresMail instance, and report
 * exports can stop at once or offer retry. Other helpers convert text, subject and stored colours
 * for HTML. One CSS sheet is written from a fixed header, one rule per coloured row of
 * ta_clasificaciones and a fixed footer. GenerarEstiloCSS records the sheet's path in the shared
 * values, so it must run before code that reads ArchivoEstiloCSS.
 */
#include "sending/eMailAux.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Texto.h"

#include <QFile>
#include <QFileInfo>

namespace eMailAux {

ValoresMail &valores()
{
    // A function-local static, built on the first call and shared by every caller.
    // reiniciarValores overwrites it with a default-built value.
    static ValoresMail v;
    return v;
}

void reiniciarValores()
{
    valores() = ValoresMail();
}

namespace {

// Only a regular file counts. Without silencioso the operator sees the missing path.
bool existeReporte(const QString &ruta, bool silencioso = false)
{
    if (QFileInfo(ruta).isFile())
        return true;
    if (!silencioso)
        ui::MsgBox(QStringLiteral("No se encontró el Reporte: \r\n") + ruta, ui::vbInformation,
               QStringLiteral("Aviso al Operador!!!"));
    return false;
}

} // namespace

// error receives the export's own reason even on success, when it may be empty.
bool ExportarReporte(const QString &ruta, const QString &destino, int formato, QString *error, bool silencioso)
{
    if (!existeReporte(ruta, silencioso)) {
        if (error)
            *error = QStringLiteral("No se encontró el Reporte: ") + ruta;
        return false;
    }
    QString motivo;
    const bool ok = gReporte.Exportar(ruta, destino, formato, motivo);
    if (error)
        *error = motivo;
    return ok;
}

// Never silent. Only Retry exports again, while Abort and Ignore both return false.
bool ExportarArchivo(const QString &ruta, const QString &destino, int formato)
{
    if (!existeReporte(ruta))
        return false;
    for (;;) {
        QString motivo;
        if (gReporte.Exportar(ruta, destino, formato, motivo))
            return true;
        const int r = ui::MsgBox(QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo %1 %2")
                                     .arg(kErrorExportacion)
                                     .arg(motivo),
                                 ui::vbAbortRetryIgnore | ui::vbQuestion, QStringLiteral("ExportarArchivo"));
        if (r != ui::vbRetry)
            return false;
    }
}

QString TextoAHtml(QString &texto)
{
    // Only CR is replaced, so CR LF becomes "<BR>" followed by LF. The caller's text is changed in
    // place as well.
    texto.replace(QChar(13), QStringLiteral("<BR>"));
    return QStringLiteral("<HTML><BODY>") + texto + QStringLiteral("</BODY></HTML>");
}

QString AsuntoConMayuscula(const QString &asunto)
{
    // The whole subject is lowered and then only its first character raised, so "HOLA Mundo" gives
    // "Hola mundo".
    const QString t = asunto.toLower();
    return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1);
}

QString ColorAHtml(const QString &color, bool *ok)
{
    bool numero = false;
    const qint64 valor = vb::Trim(color).toLongLong(&numero);
    if (ok)
        *ok = numero;
    if (!numero)
        return QString();
    // Hex of the number, "00000" in front, the last six digits: blue, green, red.
    const QString h = (QStringLiteral("00000") + QString::number(quint32(valor), 16).toUpper()).right(6);
    // 255 gives hex "FF", padded to "0000FF", and swapping the pairs gives "#FF0000".
    return QLatin1Char('#') + h.mid(4, 2) + h.mid(2, 2) + h.left(2);
}

namespace {

// The literals are UTF-8 and are converted to Windows-1252 as each line is written.
const char *const kCabecera[] = {
    "/* Control de Diferencias: style sheet */",
    "/* Define colores, fuentes y atributos de estilo  */",
    "/* Background de p\xc3\xa1gina */",
    "body { background-color: #FFFFFF }",
    "/* Colores de los enlaces */",
    "A:active { COLOR: red; text-decoration: none}",
    "A:link { COLOR: black; text-decoration: none }",
    "A:visited { COLOR: black; text-decoration: none }",
    "A {COLOR: black; text-decoration: none }",
    "/* Colores generales */",
    ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
    ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}",
    "/* Colores de tabla */",
    ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }",
    ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
    ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
    ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
    ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
};

const char *const kPie[] = {
    ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowColor { background: #FFFFFF; }",
    ".RowHeader { background: #EEEEFF;}",
    ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}",
    ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    "/* Barra de navegaci\xc3\xb3n */",
    ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
    ".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
};

// One line of the sheet in the code page of the suite's text files, ended by CR LF.
void linea(QFile &f, const QString &texto)
{
    f.write(vb::toWindows1252(texto) + "\r\n");
}

} // namespace

void GenerarEstiloCSS(const QString &carpeta)
{
    // A blank folder clears the recorded path and writes nothing.
    if (carpeta.trimmed().isEmpty()) {
        valores().ArchivoEstiloCSS.clear();
        return;
    }
    const QString ruta = ConBarraFinal(carpeta) + QStringLiteral("Style_ZovuVOZE.css");
    // The path is recorded before the open, so it is set even when the file cannot be written.
    valores().ArchivoEstiloCSS = ruta;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const char *l : kCabecera)
        linea(f, QString::fromUtf8(l));

    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("select * from ta_clasificaciones"), rs);
    if (rs.State() != ado::adStateOpen)
        return; // as far as it was written
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant color = rs.Fields()[QStringLiteral("Color")].Value();
        // Rows with a null or empty colour are skipped and do not end the sheet.
        if (color.isNull() || color.toString().isEmpty())
            continue;
        bool numero = false;
        const QString html = ColorAHtml(vb::Trim(color.toString()), &numero);
        if (!numero)
            break; // a colour that is not a number ends the sheet at that row
        // Code "A" with colour 255 gives ".TableRowClasificacionA{ background: #FF0000; ...}".
        linea(f, QStringLiteral(".TableRowClasificacion") + vb::Trim(rs.Fields()[QStringLiteral("Codigo")].Value().toString())
                     + QStringLiteral("{ background: ") + html
                     + QStringLiteral("; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"));
    }
    // Eof is true only when the loop ran to the end. A break for a non-numeric colour leaves it
    // false.
    const bool completo = rs.Eof();
    gDll.CierraRecordset(rs);
    if (!completo)
        return;
    // The footer is written only after every row was read, so a cut sheet lacks it.
    for (const char *l : kPie)
        linea(f, QString::fromUtf8(l));
}

} // namespace eMailAux
