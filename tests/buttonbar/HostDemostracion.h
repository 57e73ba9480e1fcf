#pragma once

#include "buttonbar/DesvioTeclas.h"
#include "buttonbar/TBarRep.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// A window that carries a report bar above two entry boxes and routes the keys of its boxes
// to the bar, as the cheque window does.
class HostDemostracion : public QWidget
{
public:
    explicit HostDemostracion(const BolsaPropiedades *guardadas = nullptr)
    {
        auto *capa = new QVBoxLayout(this);
        barra = new TBarRep(this, guardadas);
        barra->setMinimumSize(barra->sizeHint());
        desde = new QLineEdit(this);
        hasta = new QLineEdit(this);
        capa->addWidget(barra);
        capa->addWidget(desde);
        capa->addWidget(hasta);
        desvio = new DesvioTeclasBarra(barra, this);
        desvio->vigilar(desde);
        desvio->vigilar(hasta);
    }

    TBarRep *barra;
    QLineEdit *desde;
    QLineEdit *hasta;
    DesvioTeclasBarra *desvio;
};
