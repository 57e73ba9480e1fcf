#pragma once

#include <QString>

// The code of an article attribute from its description: category ("v_ta_rubros"), brand
// ("v_ta_tipoarticulo"), family ("v_ta_familias", levels separated by the character 255), unit
// ("v_ta_Unidad"), "Color", "Talle" or "Sexo" (table names without regard to case). A description
// not recorded yet is inserted under the next free code. Valor comes back without apostrophes,
// double quotes and commas (for families, the last level trimmed). An empty text for any other
// table, and when the new row could not be written (the reason shown to the operator).
QString ElCodigo(const QString &Tabla, QString &Valor);
