/*
 * Date picker shown through mostrarModal, so prompt guards are let go while the calendar is up;
 * elegirFecha reads the selected day back only after an accept.
 */
#include "platform/ui/DialogoFecha.h"

#include "platform/ui/Operador.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

DialogoFecha::DialogoFecha(const QDate &inicial, QWidget *parent)
    : QDialog(parent), m_calendario(new QCalendarWidget(this))
{
    setWindowTitle(QStringLiteral("Seleccione la fecha"));
    m_calendario->setObjectName(QStringLiteral("calendario"));
    m_calendario->setGridVisible(true);
    // Month and day names in Spanish, whatever the desktop's language; the week starts as the
    // regional settings have it.
    m_calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    // QLocale() is the default locale, not the Spanish one set just above, so the first weekday
    // follows the machine's regional settings.
    m_calendario->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    m_calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendario);
    layout->addWidget(botones);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated comes on a double click or Enter on a day, so either one accepts with that day
    // already selected.
    connect(m_calendario, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DialogoFecha::fecha() const
{
    return m_calendario->selectedDate();
}

void DialogoFecha::setFecha(const QDate &fecha)
{
    m_calendario->setSelectedDate(fecha);
}

bool elegirFecha(QDate &fecha)
{
    // The dialog lives on the stack with no parent; going through mostrarModal lets a scripted
    // operator answer it in tests.
    DialogoFecha dialogo(fecha);
    if (mostrarModal(&dialogo) != QDialog::Accepted)
        return false;
    fecha = dialogo.fecha();
    return true;
}

} // namespace ui
