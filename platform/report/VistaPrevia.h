#pragma once
// The print-preview window of a finished report: page navigation, zoom, print and save as PDF.
#include "platform/report/Documento.h"
#include "platform/report/Paginador.h"

#include <QDialog>
#include <QPrinter>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

class VistaPrevia : public QDialog {
    Q_OBJECT
public:
    explicit VistaPrevia(const Documento &doc, QWidget *parent = nullptr);

    int paginaActual() const; // from 1
    int paginas() const { return m_paginador.paginas(); }
    // Scale of the page on the screen: 1.0 is the page at its real size.
    double zoom() const { return m_zoom; }

    void irAPagina(int pagina);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CboZoom_Click();
    void CmdImprimir_Click();
    void CmdGuardarPdf_Click();
    void mostrarPagina();

    const Documento &m_doc;
    Paginador m_paginador;
    QPrinter m_impresora;
    double m_zoom = 1.0;

    QToolButton *m_primera = nullptr;
    QToolButton *m_anterior = nullptr;
    QSpinBox *m_pagina = nullptr;
    QLabel *m_total = nullptr;
    QToolButton *m_siguiente = nullptr;
    QToolButton *m_ultima = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    QScrollArea *m_area = nullptr;
    QLabel *m_hoja = nullptr;
};

} // namespace report
