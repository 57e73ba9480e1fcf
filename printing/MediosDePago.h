#pragma once

#include "printing/TextosComprobante.h"

#include <QString>

// How an invoice ("FC") or proforma ("FP") was paid: the first receipt of type "CBCT" (for "FP",
// "CBFP") applied to it, its entry lines with a payment-means account added up by class (EF
// cash, TJ card, CH cheque, any other the others), debit adding and credit subtracting. A class
// takes the description of its lines' account, or its class word when they differ. No receipt:
// zero totals and empty labels.
MediosDePago ObtieneMediosDePago(const QString &TC, const QString &IdComprobante);
