#pragma once

#include "buttonbar/BarraBotones.h"

// The growing bar: storage that grows with the items, checkable items and attention marks;
// the 19 standard items by default, of which the seven standard keys are shown.
class UtilNet : public BarraBotones
{
    Q_OBJECT

public:
    explicit UtilNet(QWidget *parent = nullptr, const BolsaPropiedades *guardadas = nullptr);

    using BarraBotones::AddItem;
    bool AddItem(const QString &BTag, const QString &BCaption, const QString &BToolTip, bool bCheckable);

    void SetItemAttention(const QString &BTag, bool bAttention, ColorBarra nColor = -1);
    bool ItemAttention(const QString &BTag) const;
    void SetItemAviso(const QString &BTag, bool bAviso, ColorBarra nColor = -1);
    bool ItemAviso(const QString &BTag) const;
    void SetItemCheckable(const QString &BTag, bool bCheckable);
    bool ItemCheckable(const QString &BTag) const;
    void SetItemChecked(const QString &BTag, bool bChecked);
    bool ItemChecked(const QString &BTag) const;

    double ButtonGap() const { return ItemGap(); }
    void setButtonGap(double v);
    double SeparacionBotones() const { return ItemGap(); }
    void setSeparacionBotones(double v);
};
