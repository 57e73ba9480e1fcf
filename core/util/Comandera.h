#pragma once

#include <QString>

// One record of "Comanderas.cfg" (910 bytes, 17 fixed-width fields in Windows-1252): a
// workstation's ticket printer and how its order tickets look. Texts keep their fill; read
// them through the fixed-field cleaning of Funciones. A flag is on when its character is "S"
// in either case.
struct ConfigComandera {
    QString Equipo;             // 254: computer name, "|", Windows user name
    QString NombreComandera;    // 150: blank means no printer
    QString Puerto;             // 5: "COM1" or "1"
    QString Reservado1;         // 2
    QString ImprimeEncabezado;  // 1
    QString TextoEncabezado;    // 150
    QString ImprimeDireccion;   // 1
    QString TextoDireccion;     // 150
    QString ImprimeComprobante; // 1
    QString ImprimeCliente;     // 1
    QString ImprimePie;         // 1
    QString TextoPie;           // 150
    QString Reservado2;         // 1
    QString Reservado3;         // 20
    QString Reservado4;         // 20
    QString DetalleEnDosLineas; // 1
    QString Reservado5;         // 2

    static constexpr int kLargoRegistro = 910;
    static ConfigComandera desdeBytes(const QByteArray &registro);
};

// The record read last by ExisteComandera; after a match, the workstation's record.
extern ConfigComandera ComanderaActual;

// Looks up "Comanderas.cfg" in the application folder (a missing file is created empty) for
// the record of this workstation whose printer is `nombre` (any printer when empty); sets
// `encontrada` on a match and never clears it. Errors count as no match.
void ExisteComandera(bool &encontrada, const QString &nombre);
bool ExisteComandera(const QString &nombre);
