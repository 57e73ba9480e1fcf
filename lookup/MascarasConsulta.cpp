/*
 * Reads and writes the fixed-length records of the masks file. agregarCampo encodes each field to
 * Windows-1252 and cuts or blank-pads it to its width, so registroMascara yields 100+100+500+500
 * bytes plus CR LF. leerRegistroMascara slices the same offsets back. Appends go through
 * escribirAlFinal, which positions on a record boundary, and searches walk the file one record at
 * a time, asking the caller's predicate.
 */
#include "lookup/MascarasConsulta.h"

#include "platform/vb/CodePage.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The cut is applied after encoding, so it counts bytes; short fields are padded with blanks, not
// zeros.
void agregarCampo(QByteArray &destino, const QString &valor, int largo)
{
    QByteArray bytes = vb::toWindows1252(valor).left(largo);
    bytes.append(QByteArray(largo - bytes.size(), ' '));
    destino.append(bytes);
}

QString campo(const QByteArray &registro, int desde, int largo)
{
    return vb::fromWindows1252(registro.mid(desde, largo));
}

struct MascaraDefecto
{
    const char *nombre;
    const char *tabla;
    const char *campos;
};

// The table of TAREAS carries two trailing blanks that merge into the field's padding.
constexpr MascaraDefecto kMascarasDefecto[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea| "},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

bool escribirAlFinal(QFile &archivo, const MascaraConsulta &m)
{
    // Integer division drops a partial tail: a 2500-byte file holds 2500/1202 = 2 whole records,
    // so the write starts at 2404 and covers the 96 trailing bytes.
    const qint64 registro = archivo.size() / kLargoRegistroMascara;
    if (!archivo.seek(registro * kLargoRegistroMascara))
        return false;
    const QByteArray bytes = registroMascara(m);
    return archivo.write(bytes) == bytes.size();
}

} // namespace

QByteArray registroMascara(const MascaraConsulta &m)
{
    QByteArray r;
    r.reserve(kLargoRegistroMascara);
    agregarCampo(r, m.Nombre, kLargoNombreMascara);
    agregarCampo(r, m.Tabla, kLargoTablaMascara);
    agregarCampo(r, m.Campos, kLargoCamposMascara);
    agregarCampo(r, m.Filtro, kLargoFiltroMascara);
    r.append("\r\n", 2);
    return r;
}

MascaraConsulta leerRegistroMascara(const QByteArray &registro)
{
    // A short input is zero-filled to a full record, so the offsets 0, 100, 200 and 700 are always
    // in range; the CR LF is ignored.
    QByteArray r = registro.left(kLargoRegistroMascara);
    r.append(QByteArray(kLargoRegistroMascara - r.size(), '\0'));
    MascaraConsulta m;
    int desde = 0;
    m.Nombre = campo(r, desde, kLargoNombreMascara);
    desde += kLargoNombreMascara;
    m.Tabla = campo(r, desde, kLargoTablaMascara);
    desde += kLargoTablaMascara;
    m.Campos = campo(r, desde, kLargoCamposMascara);
    desde += kLargoCamposMascara;
    m.Filtro = campo(r, desde, kLargoFiltroMascara);
    return m;
}

QString limpiarCampoMascara(const QString &valor)
{
    QString limpio = valor;
    // Both characters are removed anywhere in the field, not only at its ends.
    limpio.remove(QChar(0));
    limpio.remove(QChar(0xFF));
    return limpio.trimmed();
}

bool AgregarMascaraConsulta(const QString &ruta, const MascaraConsulta &m)
{
    // ReadWrite opens an existing file without truncating it and creates a missing one.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite))
        return false;
    return escribirAlFinal(archivo, m);
}

bool MascaraDescribe(const MascaraConsulta &m, const QString &tabla)
{
    return limpiarCampoMascara(m.Tabla).compare(tabla.trimmed(), Qt::CaseInsensitive) == 0;
}

bool PrimeraMascaraConsulta(const QString &ruta,
                            const std::function<bool(const MascaraConsulta &)> &acepta,
                            MascaraConsulta *encontrada)
{
    if (!QFileInfo(ruta).isFile())
        return false;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    // A partial last record is still decoded, zero-filled, and offered to acepta; the first
    // accepted record wins over any later one.
    while (!archivo.atEnd()) {
        const MascaraConsulta m = leerRegistroMascara(archivo.read(kLargoRegistroMascara));
        if (acepta(m)) {
            if (encontrada)
                *encontrada = m;
            return true;
        }
    }
    return false;
}

bool BuscarMascaraConsulta(const QString &ruta, const QString &tabla, MascaraConsulta *encontrada)
{
    return PrimeraMascaraConsulta(
        ruta, [&tabla](const MascaraConsulta &m) { return MascaraDescribe(m, tabla); }, encontrada);
}

bool GeneraMascarasConsultas(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite))
        return false;
    // Defaults are appended after whatever the file holds, with no check for records already
    // present; the first failed write stops the loop and keeps the earlier ones.
    for (const MascaraDefecto &d : kMascarasDefecto) {
        MascaraConsulta m;
        m.Nombre = QString::fromLatin1(d.nombre).trimmed();
        m.Tabla = QString::fromLatin1(d.tabla);
        m.Campos = QString::fromLatin1(d.campos).trimmed();
        if (!escribirAlFinal(archivo, m))
            return false;
    }
    return true;
}

QString columnasDeMascara(const QString &campos)
{
    // Bars become commas, then one leading and one trailing comma are removed: "|A|B|" gives
    // ",A,B," and then "A,B".
    QString c = QString(campos).replace(QLatin1Char('|'), QLatin1Char(',')).trimmed();
    if (c.startsWith(QLatin1Char(',')))
        c.remove(0, 1);
    if (c.endsWith(QLatin1Char(',')))
        c.chop(1);
    return c;
}
