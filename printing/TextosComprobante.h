#pragma once

#include "platform/vb/Importe.h"

#include <QString>
#include <QStringList>

// The formula texts a voucher print hands its templates: the company's, the electronic voucher's
// and the payment footer of invoices. Every value goes in the report engine's literal form.

// The company as a voucher prints it: the fiscal identity of the voucher's business unit and the
// address line of the company's settings.
struct EmpresaComprobante {
    QString Nombre;
    QString Cuit;
    QString InicioActividades;
    QString IngresosBrutos;
    QString CondicionIVA;
    QString Domicilio;   // street number (postal code) locality - province Tel:telephone
    QString Localidad;   // the settings as read, untrimmed (a missing key reads as one blank)
    QString CodigoPostal;
    QString Telefono;    // trimmed
    QString DescripcionIVA; // TA_CONDIVA's description of CondicionIVA
};

// The business unit of the voucher (types that carry one) and the company data for it.
EmpresaComprobante LeeEmpresaComprobante(const QString &TC, const QString &IdComprobante);

// The company texts of the formula list: name, address, locality, postal code and telephone
// (not for "IR", accounting or stock vouchers), then the VAT condition and tax identifier where
// the template shows them (not for "STK5", "STK7", "RMC", "STK5CLIENTE", "T3" or "IR").
QStringList TextosEmpresa(const EmpresaComprobante &e, const QString &TC, const QString &ClaveReporte,
                          bool EsContable, bool EsStock);

// The four address texts of the third-party and commission reports (types T3 and LQ); empty
// texts for stock vouchers.
QStringList TextosDireccionTerceros(const EmpresaComprobante &e, bool EsStock);

// The five texts of an electronic voucher's copy; the copy label goes in the fifth. ConBlanco
// puts the one blank the copy loop leaves after it.
QStringList TextosElectronicos(const EmpresaComprobante &e, const QString &Etiqueta, bool ConBlanco);

// Payment means of a voucher's receipt, by class, as ObtieneMediosDePago finds them.
struct MediosDePago {
    vb::Importe Efectivo;
    vb::Importe Tarjeta;
    vb::Importe Otros;
    vb::Importe Cheque;
    QString EtiquetaEfectivo;
    QString EtiquetaTarjeta;
    QString EtiquetaOtros;
    QString EtiquetaCheque;
};

// "PieDePagina = '...'": "Su pago: " and each label with its total (left out when 0), then the
// legend, wrapped in an arrow when something was paid.
QString TextoPieDePagina(const MediosDePago &m, const QString &Leyenda);

// A formula text: its name with the "=" as the template list writes it ("Localidad= "), then the
// value as the engine's literal.
QString TextoFormula(const QString &NombreIgual, const QString &Valor);
