/*
 * Gives the growing bar its public item methods, each handing the tag to the shared base's
 * matching method. The "Aviso" pair are second names for the attention pair, and
 * "SeparacionBotones" is a second name for "ButtonGap".
 */
#include "buttonbar/UtilNet.h"

UtilNet::UtilNet(QWidget *parent, const BolsaPropiedades *guardadas)
    : BarraBotones(Gemelo::UtilNet, parent, guardadas)
{
}

bool UtilNet::AddItem(const QString &BTag, const QString &BCaption, const QString &BToolTip, bool bCheckable)
{
    // The base's other AddItem overloads stay callable through the using declaration in the class.
    return AgregarItem(BTag, BCaption, BToolTip, bCheckable);
}

void UtilNet::SetItemAttention(const QString &BTag, bool bAttention, ColorBarra nColor)
{
    SetItemAttentionBase(BTag, bAttention, nColor);
}

bool UtilNet::ItemAttention(const QString &BTag) const
{
    return ItemAttentionBase(BTag);
}

void UtilNet::SetItemAviso(const QString &BTag, bool bAviso, ColorBarra nColor)
{
    // Goes through this class's own SetItemAttention, so both names take one path.
    SetItemAttention(BTag, bAviso, nColor);
}

bool UtilNet::ItemAviso(const QString &BTag) const
{
    return ItemAttentionBase(BTag);
}

void UtilNet::SetItemCheckable(const QString &BTag, bool bCheckable)
{
    SetItemCheckableBase(BTag, bCheckable);
}

bool UtilNet::ItemCheckable(const QString &BTag) const
{
    return ItemCheckableBase(BTag);
}

void UtilNet::SetItemChecked(const QString &BTag, bool bChecked)
{
    SetItemCheckedBase(BTag, bChecked);
}

bool UtilNet::ItemChecked(const QString &BTag) const
{
    return ItemCheckedBase(BTag);
}

void UtilNet::setButtonGap(double v)
{
    FijarItemGap(v, QStringLiteral("ButtonGap"));
}

void UtilNet::setSeparacionBotones(double v)
{
    // The gap is recorded under "ButtonGap" first, then the second name's change is announced as
    // well.
    setButtonGap(v);
    emit PropertyChanged(QStringLiteral("SeparacionBotones"));
}
