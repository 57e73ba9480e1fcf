#pragma once

#include "platform/vb/Importe.h"

#include <QString>
#include <QStringList>

// The running totals of one receipt and its concept, from which its formulas are made.
struct TotalesRecibo {
    vb::Importe TotalComprobantes, TotalAplicado, TotalSaldos, TotalMediosPago, TotalRetGanancias, TotalRetIVA,
        TotalRetOtras, TotalRetIBrutos, TotalRetSUSS, TotalDescuentos;
    QString ConceptoRecibo;
};

// Print rows of a receipt ("CB", "CBFP", "CBCT"), payment order ("PG", "PGFP", "OPG") or
// withholding certificate ("IBR", "IVA", "GAN"): this workstation's rows of AUX_MV_CPTE are
// replaced by the voucher's applied vouchers beside the payment means of its entry, the other
// vouchers used as payment, filler rows up to Items (-1 none) and copies 2 to CopiasPorPagina
// (TIPO carries the copy number); Formulas gets the twelve report formulas in elements 1 to 12
// (element 0 kept) unless the voucher has neither applications nor entry lines.
//
// The rows are written as a voucher's print rows are: committed before a box, the rest after it,
// so no lock is held while the operator decides. An error is shown to the operator (retry,
// ignore or end); when the operator ends the run this workstation's rows are deleted (a refused
// delete is told), Formulas is left as it was and the answer is false, so the caller does not
// print half a receipt. A commit the database refuses is rolled back, then told, and the answer
// is false too. True otherwise.
bool GeneraAuxiliarRecibo_PagoCobranza(const QString &TC, const QString &Sucursal, const QString &Numero,
                                       const QString &Letra, const QString &Cuenta, QStringList &Formulas,
                                       qint32 CopiasPorPagina, qint32 Items);

// The twelve report formulas of a receipt or payment order, "Name = 'value'" in print order:
// totals with the regional marks and grouping, Prm_ImporteAplicado as a plain number ("."
// decimal mark, no grouping), the amount in words, the concept, and TOTAL (receipts, "CB...")
// or Anticipo (anything else; '0' when nothing was paid beyond what was applied).
QStringList FormulasRecibo(const TotalesRecibo &totales, const QString &TC);

// Whether a cash line's amount prints negated: debits of payment orders, credits of "CB" and
// "CBFP" receipts.
bool EfectivoNegado(const QString &TC, const QString &DebeHaber);
