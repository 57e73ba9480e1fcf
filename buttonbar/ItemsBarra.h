#pragma once

#include "buttonbar/ItemBarra.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One row of a default item set.
struct FilaItemDefecto
{
    const char *clave;
    const char *titulo;
    const char *ayuda;
};

// The item store of a button bar, without any drawing: the slots, the key rule, the capacity
// of each twin, the check state of "IMPRESORA" and "COMPARTIR" and the choice of the function key.
class ItemsBarra
{
public:
    static constexpr int SlotsTBarRep = 19;
    // Slots are 16-bit signed in the suite; growth past this bound fails.
    static constexpr int LimiteSlots = 32767;

    explicit ItemsBarra(Gemelo gemelo);

    Gemelo gemelo() const { return m_gemelo; }
    bool esUtilNet() const { return m_gemelo == Gemelo::UtilNet; }

    // Highest slot of the storage: 18 on the report bar, LimiteItems on the growing bar.
    int ultimoSlot() const;
    bool slotValido(int slot) const { return slot >= 0 && slot <= ultimoSlot(); }
    bool enUso(int slot) const { return slot >= 0 && slot < CantidadItems; }

    ItemBarra &item(int slot) { return m_items[slot]; }
    const ItemBarra &item(int slot) const { return m_items[slot]; }

    int BuscarItem(const QString &clave) const;
    static int IndiceIconoBase(Gemelo gemelo, const QString &clave);
    int IndiceIconoBase(const QString &clave) const { return IndiceIconoBase(m_gemelo, clave); }
    static bool EsClaveEstandar(const QString &clave);
    void ReiniciarItem(int slot);
    void ReiniciarTodos();

    // Growing bar: sizes the storage so that slot n exists; false (nothing changed) when the
    // doubling would pass the 16-bit bound.
    bool AsegurarCapacidad(int n);

    bool ItemUtilizable(const QString &clave) const;
    // Word of a function key (VB key code) that KeyAnalisis raises, or empty when none applies.
    QString PalabraTecla(int keyCode) const;
    static QString PalabraDeCodigo(int keyCode);

    bool ItemCheckableEfectivo(int slot) const;
    bool ItemCheckedEfectivo(int slot) const;
    void FijarCheckableEfectivo(int slot, bool marcable);
    void FijarCheckedEfectivo(int slot, bool marcado);

    static const QVector<FilaItemDefecto> &ItemsEstandar();
    static const QVector<FilaItemDefecto> &ItemsReportes(Gemelo gemelo);
    // Names of the per-item Enabled / Visible properties, in saving order; the report bar
    // also has "Consulta".
    static const QStringList &NombresPorItem(Gemelo gemelo);

    int CantidadItems = 0;
    int LimiteItems = 0;
    int ItemActivo = -1;
    int ItemHover = -1;
    bool ImpresoraCheckable = false;
    bool ImpresoraChecked = false;
    bool CompartirCheckable = false;
    bool CompartirChecked = false;

private:
    Gemelo m_gemelo;
    QVector<ItemBarra> m_items;
};
