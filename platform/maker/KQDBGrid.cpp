/*
 * A widget that holds a borderless inner table. PageSize and CamposSel are only stored, while the
 * column count and widths go to the table.
 */
#include "platform/maker/KQDBGrid.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace maker {

namespace {
constexpr int kTwipsPorPixel = 15;
}

KQDBGrid::KQDBGrid(QWidget *parent) : QWidget(parent), m_grilla(new QTableWidget(this))
{
    m_grilla->setObjectName(QStringLiteral("MsFlexGrid"));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m_grilla);
}

int KQDBGrid::Cols() const
{
    return m_grilla->columnCount();
}

void KQDBGrid::setCols(int columnas)
{
    m_grilla->setColumnCount(columnas);
}

int KQDBGrid::ColWidth(int columna) const
{
    return m_grilla->columnWidth(columna) * kTwipsPorPixel;
}

// Twips become whole pixels by truncating division, so 1500 and 1510 both give 100 pixels, which
// reads back as 1500.
void KQDBGrid::setColWidth(int columna, int twips)
{
    m_grilla->setColumnWidth(columna, twips / kTwipsPorPixel);
}

} // namespace maker
