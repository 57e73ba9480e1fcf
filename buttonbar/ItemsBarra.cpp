/*
 * Holds the item slots of one bar twin and the rules around them. These cover key lookup, slot
 * reset, capacity growth for the growing bar, and the effective checkable and checked state, where
 * Impresora and Compartir use bar-wide fields instead of their slots. It also maps key codes to
 * item keywords. The constructor sizes only the report bar; the growing bar is resized in
 * AsegurarCapacidad. Static tables supply the standard items, the report items, the base icon
 * indices and the property names that BolsaPropiedades::deHost uses.
 */
#include "buttonbar/ItemsBarra.h"

ItemsBarra::ItemsBarra(Gemelo gemelo)
    : m_gemelo(gemelo)
{
    if (gemelo == Gemelo::TBarRep) {
        m_items.resize(SlotsTBarRep);
        LimiteItems = SlotsTBarRep - 1;
    }
}

int ItemsBarra::ultimoSlot() const
{
    // On the growing bar this is the vector's last index, so an empty vector gives -1 and
    // ReiniciarTodos does nothing.
    return esUtilNet() ? int(m_items.size()) - 1 : SlotsTBarRep - 1;
}

// Compares the trimmed, uppercase key with each slot's uppercase Clave over the first
// CantidadItems slots; the first match wins. A blank key returns -1 before the scan, so empty
// slots are never found.
int ItemsBarra::BuscarItem(const QString &clave) const
{
    const QString k = clave.trimmed().toUpper();
    if (k.isEmpty())
        return -1;
    for (int s = 0; s < CantidadItems; ++s) {
        if (m_items[s].Clave.toUpper() == k)
            return s;
    }
    return -1;
}

int ItemsBarra::IndiceIconoBase(Gemelo gemelo, const QString &clave)
{
    // Rows with fewer than four keys leave their remaining pointers null; the c check in the loop
    // skips them.
    struct Fila { int indice; const char *claves[4]; };
    static const Fila tabla[] = {
        {0, {"NUEVO"}},
        {1, {"BORRAR"}},
        {2, {"REPORTE"}},
        {3, {"CONSULTAR"}},
        {4, {"PLANILLA"}},
        {5, {"CANCELAR"}},
        {6, {"GRABAR"}},
        {7, {"CERRAR"}},
        {8, {"CLIENTE"}},
        {9, {"PEDIDO"}},
        {10, {"REMITO"}},
        {11, {"CAJERO", "CAJA"}},
        {12, {"UNIDADNEGOCIO", "UNIDAD DE NEGOCIO", "CAMBIAR", "CHANGE"}},
        {13, {"IMPORTAR"}},
        {14, {"PROCESARIA", "PROCESAR IA", "PROCESAR CON IA", "PROCESAR CON I.A."}},
        {15, {"PANTALLA"}},
        {16, {"IMPRESORA"}},
        {17, {"COMPARTIR"}},
        {18, {"AJUSTES"}},
    };
    const QString k = clave.trimmed().toUpper();
    if (k.isEmpty())
        return -1;
    // Only the report bar also knows the short form of the lookup key.
    if (gemelo == Gemelo::TBarRep && k == QLatin1String("CONSULTA"))
        return 3;
    // Several spellings share one index. For example, "caja" and "Cajero" both give 11, and
    // unknown keys give -1.
    for (const Fila &f : tabla) {
        for (const char *c : f.claves) {
            if (c && k == QLatin1String(c))
                return f.indice;
        }
    }
    return -1;
}

// Only these seven keys count as standard; PLANILLA and the keys after CERRAR do not.
bool ItemsBarra::EsClaveEstandar(const QString &clave)
{
    static const QStringList estandar = {"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "CANCELAR", "GRABAR", "CERRAR"};
    return estandar.contains(clave.trimmed().toUpper());
}

void ItemsBarra::ReiniciarItem(int slot)
{
    if (slot >= 0 && slot < m_items.size())
        m_items[slot] = ItemBarra();
}

void ItemsBarra::ReiniciarTodos()
{
    for (int s = 0; s <= ultimoSlot(); ++s)
        ReiniciarItem(s);
}

// Makes slot n usable on the growing bar; the report bar and a negative n return true unchanged.
// The first allocation gives index 18 or n, whichever is larger, and replaces the whole vector.
// Later growth goes b to 2b+1: from 18, asking for 30 gives 37, and asking for 80 gives 37, then
// 75, then 151. A step beyond LimiteSlots returns false with nothing changed.
bool ItemsBarra::AsegurarCapacidad(int n)
{
    if (!esUtilNet() || n < 0)
        return true;
    if (LimiteItems <= 0) {
        const int b = n < 19 ? 18 : n;
        if (b > LimiteSlots)
            return false;
        m_items = QVector<ItemBarra>(b + 1);
        LimiteItems = b;
        return true;
    }
    if (n <= LimiteItems)
        return true;
    int b = LimiteItems;
    while (b < n) {
        if (2 * b + 1 > LimiteSlots)
            return false;
        b = 2 * b + 1;
    }
    // New slots start reset, the old ones keep their content.
    m_items.resize(b + 1);
    LimiteItems = b;
    return true;
}

bool ItemsBarra::ItemUtilizable(const QString &clave) const
{
    const int s = BuscarItem(clave);
    // An item is usable only when it exists, is visible and is enabled.
    return s >= 0 && m_items[s].Visible && m_items[s].Habilitado;
}

QString ItemsBarra::PalabraDeCodigo(int keyCode)
{
    switch (keyCode) {
    case 27: return QStringLiteral("CANCELAR");
    case 113: return QStringLiteral("GRABAR");
    case 114: return QStringLiteral("NUEVO");
    case 115: return QStringLiteral("REPORTE");
    case 116: return QStringLiteral("CONSULTAR");
    case 117: return QStringLiteral("PLANILLA");
    case 121: return QStringLiteral("BORRAR");
    // Unlisted codes give empty text, which PalabraTecla passes on.
    default: return QString();
    }
}

// Returns the keyword only when its item is usable. The single fallback turns CANCELAR into
// CERRAR, and any other unusable key gives empty text.
QString ItemsBarra::PalabraTecla(int keyCode) const
{
    const QString palabra = PalabraDeCodigo(keyCode);
    if (palabra.isEmpty())
        return QString();
    if (ItemUtilizable(palabra))
        return palabra;
    // Esc closes the window when there is nothing to cancel.
    if (palabra == QLatin1String("CANCELAR") && ItemUtilizable(QStringLiteral("CERRAR")))
        return QStringLiteral("CERRAR");
    return QString();
}

// Impresora and Compartir read the bar-wide flags on either twin. Other items are checkable only
// on the growing bar, from their own Marcable.
bool ItemsBarra::ItemCheckableEfectivo(int slot) const
{
    if (!enUso(slot))
        return false;
    const QString k = m_items[slot].Clave.toUpper();
    if (k == QLatin1String("IMPRESORA"))
        return ImpresoraCheckable;
    if (k == QLatin1String("COMPARTIR"))
        return CompartirCheckable;
    return esUtilNet() && m_items[slot].Marcable;
}

bool ItemsBarra::ItemCheckedEfectivo(int slot) const
{
    if (!enUso(slot))
        return false;
    const QString k = m_items[slot].Clave.toUpper();
    if (k == QLatin1String("IMPRESORA"))
        return ImpresoraChecked;
    if (k == QLatin1String("COMPARTIR"))
        return CompartirChecked;
    return esUtilNet() && m_items[slot].Marcado;
}

// For ordinary keys the slot's flags change on either twin, but ItemCheckableEfectivo reads them
// only on the growing bar.
void ItemsBarra::FijarCheckableEfectivo(int slot, bool marcable)
{
    if (!enUso(slot))
        return;
    const QString k = m_items[slot].Clave.toUpper();
    // An item that stops being checkable loses its mark.
    if (k == QLatin1String("IMPRESORA")) {
        ImpresoraCheckable = marcable;
        ImpresoraChecked = ImpresoraChecked && marcable;
    } else if (k == QLatin1String("COMPARTIR")) {
        CompartirCheckable = marcable;
        CompartirChecked = CompartirChecked && marcable;
    } else {
        m_items[slot].Marcable = marcable;
        m_items[slot].Marcado = m_items[slot].Marcado && marcable;
    }
}

// On the report bar, only Impresora and Compartir take a mark; other slots are left alone.
void ItemsBarra::FijarCheckedEfectivo(int slot, bool marcado)
{
    if (!enUso(slot))
        return;
    const QString k = m_items[slot].Clave.toUpper();
    if (k == QLatin1String("IMPRESORA"))
        ImpresoraChecked = marcado;
    else if (k == QLatin1String("COMPARTIR"))
        CompartirChecked = marcado;
    else if (esUtilNet())
        m_items[slot].Marcado = marcado;
}

// Each row holds a key, a caption and a help text. A row's position equals the icon index
// IndiceIconoBase gives its key: NUEVO is 0 and AJUSTES is 18.
const QVector<FilaItemDefecto> &ItemsBarra::ItemsEstandar()
{
    static const QVector<FilaItemDefecto> filas = {
        {"NUEVO", "Nuevo", "Crear nuevo"},
        {"BORRAR", "Borrar", "Borrar actual"},
        {"REPORTE", "Reporte", "Abrir reportes / impresiones"},
        {"CONSULTAR", "Consultar", "Consultar"},
        {"PLANILLA", "Planilla", "Abrir planilla"},
        {"CANCELAR", "Cancelar", "Cancelar edicion en curso"},
        {"GRABAR", "Grabar", "Grabar cambios"},
        {"CERRAR", "Cerrar", "Cerrar formulario"},
        {"CLIENTE", "Cliente", "Seleccionar cliente"},
        {"PEDIDO", "Pedido", "Facturar desde pedido"},
        {"REMITO", "Remito", "Facturar desde remito"},
        {"CAJERO", "Caja", "Opciones de caja"},
        {"UNIDADNEGOCIO", "Unidad de Negocio", "Unidad de negocio"},
        {"IMPORTAR", "Importar", "Importar datos"},
        {"PROCESARIA", "Procesar con I.A.", "Procesar con inteligencia artificial"},
        {"PANTALLA", "Pantalla", "Enviar a pantalla"},
        {"IMPRESORA", "Impresora", "Imprimir"},
        {"COMPARTIR", "Compartir", "Compartir"},
        {"AJUSTES", "Ajustes", "Ajustes"},
    };
    return filas;
}

// Both twins list the same five keys; only COMPARTIR's caption and help differ, reading "Mensaje"
// on the report bar.
const QVector<FilaItemDefecto> &ItemsBarra::ItemsReportes(Gemelo gemelo)
{
    static const QVector<FilaItemDefecto> tbarrep = {
        {"PANTALLA", "Pantalla", "Enviar a pantalla"},
        {"IMPRESORA", "Impresora", "Imprimir"},
        {"CONSULTAR", "Consultar", "Consultar"},
        {"COMPARTIR", "Mensaje", "Mensaje"},
        {"CERRAR", "Cerrar", "Cerrar formulario"},
    };
    static const QVector<FilaItemDefecto> utilnet = {
        {"PANTALLA", "Pantalla", "Enviar a pantalla"},
        {"IMPRESORA", "Impresora", "Imprimir"},
        {"CONSULTAR", "Consultar", "Consultar"},
        {"COMPARTIR", "Compartir", "Compartir"},
        {"CERRAR", "Cerrar", "Cerrar formulario"},
    };
    return gemelo == Gemelo::TBarRep ? tbarrep : utilnet;
}

// deHost appends "Enabled" or "Visible" to these mixed-case names. The growing bar's list is built
// once, on first use, as the report list without "Consulta".
const QStringList &ItemsBarra::NombresPorItem(Gemelo gemelo)
{
    static const QStringList tbarrep = {"Nuevo", "Borrar", "Reporte", "Consulta", "consultar", "Planilla",
                                        "Cancelar", "Grabar", "Cerrar", "Cliente", "Pedido", "Remito",
                                        "Cajero", "Caja", "UnidadNegocio", "Importar", "ProcesarIA",
                                        "Pantalla", "Impresora", "Compartir", "Ajustes", "Cambiar",
                                        "Change", "Caus"};
    static const QStringList utilnet = [] {
        QStringList l = tbarrep;
        l.removeAll(QStringLiteral("Consulta"));
        return l;
    }();
    return gemelo == Gemelo::TBarRep ? tbarrep : utilnet;
}
