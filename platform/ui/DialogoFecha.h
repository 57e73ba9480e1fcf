#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace ui {

// Date-picking dialog: a calendar with Aceptar / Cancelar; a double click accepts.
class DialogoFecha : public QDialog {
    Q_OBJECT
public:
    explicit DialogoFecha(const QDate &inicial, QWidget *parent = nullptr);

    QDate fecha() const;
    void setFecha(const QDate &fecha);

private:
    QCalendarWidget *m_calendario;
};

// Shows the date picker modally starting at `fecha` (today when invalid); true and the chosen
// date in `fecha` when the operator accepts, false and `fecha` untouched otherwise.
bool elegirFecha(QDate &fecha);

} // namespace ui
