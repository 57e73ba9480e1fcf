#pragma once

#include <QString>

// What the set-up of the code search box learns from a table or view name.
struct ConfiguracionTabla {
    QString TB;               // the caller's name, rewritten by some rules
    QString Tabla;            // the table the search reads
    QString CampoCodigo;      // left as it was when no rule sets it
    QString CampoDescripcion;
    QString FiltroAdicional;
    bool Resultado = true;    // the search is available
    bool ReglaHallada = false; // a rule of either table knew the name
    bool ModoFecha = false;
    bool Articulos = false;   // the name is the one the articles switch turns off
    bool FiltroVendedor = false; // customers and suppliers: the salesperson filter follows
};

// "ID" and the part of the name after the first occurrence of prefijo (without regard to case),
// a last "S" dropped: "V_TA_Rubros" after "V_TA_" gives IDRubro.
QString CodigoDerivado(const QString &nombre, const QString &prefijo);

// The two rule tables of the set-up: first by the name as passed, then by the table left by the
// first. c arrives with the previous columns in it.
void AplicarReglasNombre(ConfiguracionTabla &c);
void AplicarReglasTabla(ConfiguracionTabla &c);
