#pragma once

#include "core/db/LiteralSQL.h"

#include <QString>

namespace ado {
class Recordset;
}

// What the sections of the print-row generation share: the values read once per call and those
// of the voucher being written.
struct ContextoFilas {
    // For the whole call.
    QString TC;
    QString IdTarea;
    qint16 LineasTitulo = 0;
    bool EntregadoMostrador = false;
    bool NoMostrarImportesEnOT = false;
    QString PosicionLogo = QStringLiteral("NO");
    QString Clave; // computer "|" user, untrimmed

    // For the voucher being written.
    ado::Recordset *Comprobante = nullptr;
    QString CAE;
    bool EsFCE = false;
    QString Moneda;
    QString ImporteLetras;
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString IdComplemento;
    QString CondicionCpte;

    QString idComprobante() const { return Sucursal + Numero + Letra; }
};

// A column of the current row as text, Null read as an empty text (numbers in the regional form).
QString TextoCampo(ado::Recordset &rs, const char *campo);

// An amount column as text with the regional decimal mark and no group marks ("" for Null), the
// form FmtMoneda and the amount in words read.
QString TextoImporte(ado::Recordset &rs, const char *campo);

// Runs one statement of the print rows on the main connection; a rejection goes to the error log
// and gives false.
bool EjecutaSentenciaFilas(const QString &sentencia);

// Runs "INSERT INTO AUX_MV_CPTE " with the columns and literals of CamposSQL, which ends empty.
bool InsertaFilaCampos();

// " WHERE USUARIO = <trimmed key> AND TC = ... AND IDCOMPROBANTE = ... AND IDCOMPLEMENTO = n":
// every row of the voucher on this workstation.
QString CondicionFilasComprobante(const ContextoFilas &c);

// Statements of the header and footer rows.
QString SentenciaFilaEncabezado(const ContextoFilas &c, const QString &encabezado);
QString SentenciaActualizaEncabezado(const ContextoFilas &c, const QString &encabezado);
QString SentenciaFormaDePago(const ContextoFilas &c, const QString &formaDePago);
QString SentenciaFilaPieDePagina(const ContextoFilas &c, const QString &pie);
QString SentenciaImporteEnLetras(const ContextoFilas &c);

// Statements and writers of a section's title band ("3" filler rows around one "M" title row)
// and of its closing "ZZ" row. Every value goes between apostrophes.
QString SentenciaFilaTitulo(const ContextoFilas &c, const QString &titulo);
QString SentenciaFilaRelleno(const ContextoFilas &c);
QString SentenciaFilaCierre(const ContextoFilas &c, const QString &texto);
void BloqueTitulo(const ContextoFilas &c, const QString &titulo);
void FilaCierre(const ContextoFilas &c, const QString &texto);

// The dispatch record of a lot: the lot column text extended with its control and origin, and
// the voucher's "XX" note row for it (one per voucher and note).
void ExtiendeLoteDespacho(QString &lote);
void NotaDespacho(const ContextoFilas &c, const QString &lote);

// Column 2 of a work-log row: the description alone, or with its observations as an RTF text.
QString TextoDiario(const QString &descripcion, const QString &observaciones);

// The first observation of a kind (EN header, PP footer) of the voucher; false when none (or the
// query could not open).
bool PrimeraObservacion(const ContextoFilas &c, const QString &condicionTipo, QString &texto);

// The sections, in the order the generation runs them.
void FilaEncabezado(ContextoFilas &c);
void FilasTareas(ContextoFilas &c);
void FilasInsumos(ContextoFilas &c);
void FilasPendientesPedido(ContextoFilas &c);
void FilasOtrosConceptos(ContextoFilas &c);

// Columna9 to Columna15 of a supply row (serials, discount, taxes, control, base unit), appended
// to CamposSQL.
void AgregaColumnasInsumo(ado::Recordset &rs);
void FilaPieDePagina(ContextoFilas &c);
void CalculaImporteEnLetras(ContextoFilas &c);
void ActualizaImporteEnLetras(ContextoFilas &c);
void ActualizaEncabezado(ContextoFilas &c);
void FormaDePagoUnidad(ContextoFilas &c);
