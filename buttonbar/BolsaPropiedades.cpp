/*
 * Keeps a control's saved properties as an ordered list of entries with lowercase names, found by
 * a linear scan that ignores case. WriteProperty drops any value equal to its default under the
 * loose test in iguales, so a later read falls back to the caller's default. guardar writes the
 * list as one JSON object through QSaveFile. cargar replaces the whole list, but only once the
 * file parses as a JSON object. deHost builds preset bags for three window and control pairs from
 * the property-name lists of ItemsBarra, and the two conversion functions supply the number and
 * boolean rules that iguales relies on.
 */
#include "buttonbar/BolsaPropiedades.h"

#include "buttonbar/ItemsBarra.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Decides whether a written value counts as its default. Text and booleans stay off the numeric
// path, so the string "840" never equals the integer 840. If either side is a boolean, both go
// through VarianteABooleano, so true matches -1 or "true" but not 0. Any other pair needs the same
// text and the same type id.
bool iguales(const QVariant &a, const QVariant &b)
{
    double x = 0;
    double y = 0;
    // Numbers compare by value: a Single 840 equals an Integer default 840.
    if (a.typeId() != QMetaType::Bool && b.typeId() != QMetaType::Bool && a.typeId() != QMetaType::QString
        && b.typeId() != QMetaType::QString && VarianteANumero(a, &x) && VarianteANumero(b, &y))
        return x == y;
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
        bool p = false;
        bool q = false;
        return VarianteABooleano(a, &p) && VarianteABooleano(b, &q) && p == q;
    }
    return a.toString() == b.toString() && a.typeId() == b.typeId();
}

} // namespace

// Booleans pass straight through. Text counts as a boolean only when it trims to "True" or "False"
// in any case; other text goes through the numeric conversion, so "2" gives true and " 0 " gives
// false. A value that is not numeric returns false and leaves *resultado unchanged.
bool VarianteABooleano(const QVariant &valor, bool *resultado)
{
    if (valor.typeId() == QMetaType::Bool) {
        *resultado = valor.toBool();
        return true;
    }
    if (valor.typeId() == QMetaType::QString) {
        const QString t = valor.toString().trimmed();
        const bool verdadero = t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        if (verdadero || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            *resultado = verdadero;
            return true;
        }
    }
    double n = 0;
    if (!VarianteANumero(valor, &n))
        return false;
    *resultado = n != 0;
    return true;
}

// Only the listed numeric types and numeric text convert. Text is trimmed before parsing, so "
// 12.5 " gives 12.5 and "abc" fails. Every unlisted type returns false without writing *resultado.
bool VarianteANumero(const QVariant &valor, double *resultado)
{
    switch (valor.typeId()) {
    case QMetaType::Bool:
        // True is -1 in the suite's runtime.
        *resultado = valor.toBool() ? -1 : 0;
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
        *resultado = valor.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        *resultado = valor.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

// Returns the first position whose stored name equals the lowercased request, or -1. Both
// WriteProperty and cargar store names in lowercase, so "IconSize" and "iconsize" find the same
// entry.
int BolsaPropiedades::indice(const QString &nombre) const
{
    const QString n = nombre.toLower();
    for (int i = 0; i < m_entradas.size(); ++i) {
        if (m_entradas[i].nombre == n)
            return i;
    }
    return -1;
}

QVariant BolsaPropiedades::ReadProperty(const QString &nombre, const QVariant &porDefecto) const
{
    const int i = indice(nombre);
    // When porDefecto is omitted, a missing name reads as an invalid QVariant.
    return i < 0 ? porDefecto : m_entradas[i].valor;
}

void BolsaPropiedades::WriteProperty(const QString &nombre, const QVariant &valor, const QVariant &porDefecto)
{
    const int i = indice(nombre);
    // A valid default equal to the value removes any stored entry instead of storing it. For
    // example, WriteProperty("ItemHeight", 600.0, 600) deletes "itemheight", so the bag holds only
    // values that differ from their defaults.
    if (porDefecto.isValid() && iguales(valor, porDefecto)) {
        if (i >= 0)
            m_entradas.remove(i);
        return;
    }
    // An existing entry is updated in place and keeps its position; a new name goes to the end.
    if (i >= 0)
        m_entradas[i].valor = valor;
    else
        m_entradas.append({nombre.toLower(), valor});
}

bool BolsaPropiedades::contiene(const QString &nombre) const
{
    return indice(nombre) >= 0;
}

QStringList BolsaPropiedades::nombres() const
{
    QStringList n;
    for (const Entrada &e : m_entradas)
        n << e.nombre;
    return n;
}

// QJsonObject keeps its keys sorted, so the file lists names in sorted order rather than write
// order. QSaveFile replaces the target only on commit, so a failed open, write or commit leaves
// any earlier file as it was and sets the error text.
bool BolsaPropiedades::guardar(const QString &archivo, QString *error) const
{
    QJsonObject objeto;
    for (const Entrada &e : m_entradas)
        objeto.insert(e.nombre, QJsonValue::fromVariant(e.valor));
    QSaveFile f(archivo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(objeto).toJson());
        if (f.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("No se pudo escribir el archivo %1").arg(archivo);
    return false;
}

bool BolsaPropiedades::cargar(const QString &archivo, QString *error)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se pudo abrir el archivo %1").arg(archivo);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // A read or parse failure returns before the list is cleared, so the current entries survive a
    // bad file.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = QStringLiteral("El archivo %1 no contiene propiedades válidas").arg(archivo);
        return false;
    }
    // Loaded entries follow the key order of the JSON object and replace everything written
    // before.
    m_entradas.clear();
    const QJsonObject objeto = doc.object();
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        m_entradas.append({it.key().toLower(), it.value().toVariant()});
    return true;
}

// Matches the form and control names without regard to case. None of the writes passes a default,
// so every property is stored, including the false ones.
BolsaPropiedades BolsaPropiedades::deHost(const QString &formulario, const QString &control)
{
    BolsaPropiedades b;
    const QString f = formulario.toUpper();
    const QString c = control.toUpper();
    if (f == QLatin1String("FRMVALDRIX") && c == QLatin1String("TBARREP1")) {
        b.WriteProperty("IconSize", 630.0);
        b.WriteProperty("IconPx", 42);
        b.WriteProperty("TamanoIcono", 42);
        // Names are matched with case, which is why both "Consulta" and the lowercase "consultar"
        // are listed. Each name of the report bar gets matching Enabled and Visible values:
        // "Cerrar" gives true for both, and "Nuevo" gives false for both.
        static const QStringList activos = {"Consulta", "consultar", "Cerrar", "Pantalla", "Impresora", "Compartir"};
        for (const QString &n : ItemsBarra::NombresPorItem(Gemelo::TBarRep)) {
            const bool si = activos.contains(n);
            b.WriteProperty(n + "Enabled", si);
            b.WriteProperty(n + "Visible", si);
        }
        return b;
    }
    // FrmArtAlta and FrmEnviar share the size properties; only FrmArtAlta also gets the style,
    // colours and image folder.
    const bool artAlta = f == QLatin1String("FRMARTALTA");
    if ((artAlta || f == QLatin1String("FRMENVIAR")) && c == QLatin1String("UTILNET1")) {
        b.WriteProperty("ItemHeight", 600.0);
        b.WriteProperty("IconSize", 630.0);
        b.WriteProperty("IconPx", 42);
        b.WriteProperty("TamanoIcono", 42);
        if (artAlta) {
            b.WriteProperty("Estilo", 5);
            b.WriteProperty("Theme", 5);
            b.WriteProperty("NormalBackColor", 0x7A7A7A);
            b.WriteProperty("ActiveBackColor", 0x585858);
            b.WriteProperty("ActiveBarColor", 0xD4D4D4);
            b.WriteProperty("ImageFolder", QStringLiteral("C:\\Tarvelia\\img_menu\\"));
        }
        // On the growing bar, every item is enabled except the four in sinItem, and only the seven
        // in visibles are shown. "Caja" is therefore stored as both disabled and hidden.
        static const QStringList sinItem = {"Caja", "Cambiar", "Change", "Caus"};
        static const QStringList visibles = {"Nuevo", "Borrar", "Reporte", "consultar", "Cancelar", "Grabar", "Cerrar"};
        for (const QString &n : ItemsBarra::NombresPorItem(Gemelo::UtilNet)) {
            b.WriteProperty(n + "Enabled", !sinItem.contains(n));
            b.WriteProperty(n + "Visible", visibles.contains(n));
        }
    }
    return b;
}
