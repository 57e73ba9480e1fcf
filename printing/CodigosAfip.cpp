/*
 * Maps voucher types, letters and document types to the tax authority's numeric codes by linear
 * search over two fixed tables, returning 0 when no entry matches.
 */
#include "printing/CodigosAfip.h"

#include <array>

namespace {

struct CodigoComprobante {
    const char *tipo;
    char letra;
    bool fce;
    qint16 codigo;
};

// Each combination of type, letter and credit-invoice flag appears once, so the first match is the
// only one.
constexpr std::array<CodigoComprobante, 24> kComprobantes{{
    {"FC", 'A', false, 1},    {"ND", 'A', false, 2},    {"NC", 'A', false, 3},    {"FC", 'B', false, 6},
    {"ND", 'B', false, 7},    {"NC", 'B', false, 8},    {"FC", 'C', false, 11},   {"ND", 'C', false, 12},
    {"NC", 'C', false, 13},   {"FC", 'E', false, 19},   {"ND", 'E', false, 20},   {"NC", 'E', false, 21},
    {"FC", 'M', false, 51},   {"ND", 'M', false, 52},   {"NC", 'M', false, 53},   {"FC", 'A', true, 201},
    {"ND", 'A', true, 202},   {"NC", 'A', true, 203},   {"FC", 'B', true, 206},   {"ND", 'B', true, 207},
    {"NC", 'B', true, 208},   {"FC", 'C', true, 211},   {"ND", 'C', true, 212},   {"NC", 'C', true, 213},
}};

struct CodigoDocumento {
    const char *nombre;
    qint16 codigo;
};

constexpr std::array<CodigoDocumento, 12> kDocumentos{{
    {"CUIT", 80},
    {"CUIL", 86},
    {"CDI", 87},
    {"LE", 89},
    {"LC", 90},
    {"CI EXTRANJERA", 91},
    {"EN TRAMITE", 92},
    {"ACTA NACIMIENTO", 93},
    {"PASAPORTE", 94},
    {"CI BS. AS. RNP", 95},
    {"DNI", 96},
    {"SIN IDENTIFICAR", 99},
}};

} // namespace

qint16 CodigoAfipComprobante(const QString &TC, const QString &Letra, bool &EsFCE)
{
    const QString tipo = TC.trimmed().toUpper();
    const QString letra = Letra.trimmed().toUpper();
    // After trimming, the letter must be exactly one character, otherwise the code is 0.
    if (letra.size() != 1)
        return 0;
    for (const CodigoComprobante &c : kComprobantes)
        if (tipo == QLatin1String(c.tipo) && letra[0] == QLatin1Char(c.letra) && c.fce == EsFCE)
            return c.codigo;
    return 0;
}

qint16 CodigoAfipDocumento(const QString &TipoDocumento)
{
    // simplified also collapses inner blanks, so "ci  bs. as. rnp" matches "CI BS. AS. RNP".
    const QString tipo = TipoDocumento.simplified().toUpper();
    bool esNumero = false;
    // A numeric text is matched by code only: "96" gives 96, while a number absent from the table,
    // such as "81", gives 0.
    const int numero = tipo.toInt(&esNumero);
    for (const CodigoDocumento &d : kDocumentos)
        if ((esNumero && numero == d.codigo) || tipo == QLatin1String(d.nombre))
            return d.codigo;
    return 0;
}
