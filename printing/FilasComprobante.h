#pragma once

#include <QString>

// Print rows of vouchers: the rows that the voucher templates read from AUX_MV_CPTE, written for
// this workstation just before a voucher prints.

// Writes the rows of the selected vouchers. TC comes back fitted to four characters ("todo" with
// one id in ListaId: that voucher's type; with several: empty). Selection, first match wins:
// ListaIdComprobante (quoted identifiers), ListaId (voucher ids), else the range Desde..Hasta
// (a missing Hasta selects the voucher Desde). Unless MantenerFilas, the workstation's earlier
// rows are deleted first. Errors are absorbed: nothing is shown, each goes to the error log and
// the next step runs. One failure is reported: a commit the database refuses (the file busy past
// the time-out, at the end or before a box) loses the rows the call wrote since its last commit;
// the operator is told the database's reason and the result is false, so the caller prints
// nothing. True otherwise.
bool GeneraAuxiliarComprobantes(QString &TC, const QString &SucursalDesde, const QString &NumeroDesde,
                                const QString &LetraDesde, const QString &ComplementoDesde, qint16 LineasTitulo,
                                const QString &SucursalHasta, const QString &NumeroHasta,
                                const QString &LetraHasta, const QString &ComplementoHasta,
                                const QString &ListaId, const QString &ListaIdComprobante,
                                const QString &IdTarea, bool MantenerFilas = false);

// True when the text holds an apostrophe anywhere.
bool TieneComilla(const QString &texto);

// The RTF escapes of á, é, í and ó (without their apostrophe, any case) turned into the vowels,
// and every "ú" into "u"; the argument holds the result too.
QString ConvierteEscapesRtf(QString &texto);

// A voucher type code in the form every comparison expects: at most four characters, a longer
// code cut, a shorter one unchanged ("FC" stays "FC").
QString AjustaTipoComprobante(const QString &tc);

// The plain workstation key of the print rows: computer name "|" Windows user name, as the
// system reports them (neither trimmed nor upper-cased).
QString ClaveEstacionImpresion();

// The condition that selects the vouchers to print (" WHERE ..."), every value as a literal.
// Lists that are not what they claim (an id that is not a whole number, an identifier list that
// is not a list of quoted texts) select nothing: *valida comes back false.
QString CondicionSeleccionComprobantes(const QString &TC, const QString &SucursalDesde,
                                       const QString &NumeroDesde, const QString &LetraDesde,
                                       const QString &ComplementoDesde, const QString &SucursalHasta,
                                       const QString &NumeroHasta, const QString &LetraHasta,
                                       const QString &ComplementoHasta, const QString &ListaId,
                                       const QString &ListaIdComprobante, bool *valida = nullptr);

// ListaId rewritten as whole numbers joined by ","; empty with *ok false when an item is not one.
QString ListaIdNormalizada(const QString &lista, bool *ok);
// ListaIdComprobante rewritten as literals joined by ","; empty with *ok false when it is not a
// comma-separated list of quoted texts.
QString ListaIdComprobanteNormalizada(const QString &lista, bool *ok);
