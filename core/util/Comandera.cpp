/*
 * Reads the fixed-width records of the workstation printer file. desdeBytes cuts one 910-byte
 * record into its fields in declaration order. ExisteComandera walks the file record by record,
 * and each record it reads overwrites the global ComanderaActual. The search stops at the first
 * record whose workstation and printer name both match.
 */
#include "core/util/Comandera.h"

#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/CodePage.h"

#include <QFile>

ConfigComandera ComanderaActual;

ConfigComandera ConfigComandera::desdeBytes(const QByteArray &registro)
{
    ConfigComandera c;
    // desde advances by each field's width. The widths add up to kLargoRegistro:
    // 254+150+5+2+1+150+1+150+1+1+1+150+1+20+20+1+2 = 910.
    int desde = 0;
    auto campo = [&](QString &destino, int largo) {
        destino = vb::fromWindows1252(registro.mid(desde, largo));
        desde += largo;
    };
    campo(c.Equipo, 254);
    campo(c.NombreComandera, 150);
    campo(c.Puerto, 5);
    campo(c.Reservado1, 2);
    campo(c.ImprimeEncabezado, 1);
    campo(c.TextoEncabezado, 150);
    campo(c.ImprimeDireccion, 1);
    campo(c.TextoDireccion, 150);
    campo(c.ImprimeComprobante, 1);
    campo(c.ImprimeCliente, 1);
    campo(c.ImprimePie, 1);
    campo(c.TextoPie, 150);
    campo(c.Reservado2, 1);
    campo(c.Reservado3, 20);
    campo(c.Reservado4, 20);
    campo(c.DetalleEnDosLineas, 1);
    campo(c.Reservado5, 2);
    return c;
}

void ExisteComandera(bool &encontrada, const QString &nombre)
{
    const QString ruta = vb::findFileNoCase(vb::appPath(), QStringLiteral("Comanderas.cfg"));
    QFile archivo(ruta);
    if (!archivo.exists()) {
        // The file is only read here; opening it for records creates it empty.
        if (archivo.open(QIODevice::WriteOnly))
            archivo.close();
        return;
    }
    if (!archivo.open(QIODevice::ReadOnly))
        return;

    const maker::Sistema sistema;
    const maker::Funciones funciones;
    // The key is the computer name and the user name joined by "|". It is compared without regard
    // to case against the record's cleaned Equipo field.
    const QString equipo = (sistema.NombreEquipo() + u'|' + sistema.NombreUsuario()).trimmed();
    // Integer division ignores a partial tail. For example, 2000 bytes give 2 records, and the
    // last 180 bytes are never read.
    const qint64 registros = archivo.size() / ConfigComandera::kLargoRegistro;
    for (qint64 i = 0; i < registros; ++i) {
        const QByteArray bytes = archivo.read(ConfigComandera::kLargoRegistro);
        if (bytes.size() != ConfigComandera::kLargoRegistro)
            break;
        ComanderaActual = ConfigComandera::desdeBytes(bytes);
        if (funciones.LimpiarCampoFijo(ComanderaActual.Equipo).compare(equipo, Qt::CaseInsensitive) != 0)
            continue;
        const QString impresora = funciones.LimpiarCampoFijo(ComanderaActual.NombreComandera);
        // Records with a blank printer name are skipped, even when nombre is empty.
        if (impresora.isEmpty())
            continue;
        if (nombre.isEmpty() || impresora.compare(nombre, Qt::CaseInsensitive) == 0) {
            encontrada = true;
            return;
        }
    }
}

bool ExisteComandera(const QString &nombre)
{
    bool encontrada = false;
    ExisteComandera(encontrada, nombre);
    return encontrada;
}
