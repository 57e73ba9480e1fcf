// Selection formulas as typed or written by callers: read, then written as SQL.
#include "platform/report/Formula.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(largo));
    report::Formula formula;
    QString error;
    if (!report::Formula::analizar(texto, formula, error))
        return 0;
    QList<QVariant> valores;
    const QString sql = formula.sql([](const report::CampoFormula &) { return QStringLiteral("C"); }, valores);
    if (sql.count(u'?') != valores.size() || sql.contains(u'\''))
        __builtin_trap(); // every value is bound, none written into the statement
    (void)formula.campos();
    return 0;
}
