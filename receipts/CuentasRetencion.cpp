/*
 * Answers account questions for the receipt rows from MA_CUENTAS and TA_CUENTASIVA through gDll.
 * Every class test takes one path. A Clase states which key is searched first, which MedioDePago
 * values count, an optional TipoVista and whether the account's own code is written back.
 * buscarCuenta then finds the row and esDeClase checks it. ObtenerCuentasRetencion reads
 * TA_CUENTASIVA's first row with a common-column fallback per account and reports missing columns
 * to the operator. The CuentaRetencion helpers check one code against one withholding kind.
 */
#include "receipts/CuentasRetencion.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "dataservices/ExisteCuenta.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"

#include <QStringList>

namespace {

// Gives the trimmed text of a column of the current row, with Null read as empty.
QString texto(const ado::Recordset &rs, const QString &columna)
{
    return maker::Funciones().ValorSinNulo(rs.Fields().Item(columna).Value()).toString().trimmed();
}

bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Says which of the two codes a class searches first.
enum class Clave { Codigo, Opcional };

struct Clase {
    Clave primera;                  // the key searched first when not empty
    QStringList medios;             // MedioDePago values of the class
    QString tipoVista;              // TipoVista the class also needs ("" none)
    bool devuelveCodigo = false;    // writes the account's own code back
};

// Finds the account for a class test; the row stays current in rs.
bool buscarCuenta(const Clase &clase, bool porExisteCuenta, const QString &codigoOpcional, const QString &codigo,
                  ado::Recordset &rs)
{
    // The first key counts as given when it is not empty, even if it is only blanks. It is then
    // searched trimmed, so "  " is searched as "". The second key must hold something besides
    // blanks.
    const QString &primera = clase.primera == Clave::Codigo ? codigo : codigoOpcional;
    const QString &segunda = clase.primera == Clave::Codigo ? codigoOpcional : codigo;
    const bool porPrimera = !primera.isEmpty();
    if (!porPrimera && segunda.trimmed().isEmpty())
        return false;
    // Tells whether the Codigo column is searched. For example, an Opcional class with
    // CodigoOpcional "" and Codigo "1105" has porPrimera false, so buscaCodigo is (false ==
    // false), which is true, and the search is on Codigo "1105".
    const bool buscaCodigo = (clase.primera == Clave::Codigo) == porPrimera;
    const QString valor = (porPrimera ? primera : segunda).trimmed();
    // Searches by optional code go through ExisteCuenta only when porExisteCuenta is set, which
    // only the cash and withholding test passes. It receives a local copy of the value and the
    // flag.
    if (!buscaCodigo && porExisteCuenta) {
        QString copia = valor;
        bool porOpcional = true;
        return ExisteCuenta(copia, rs, true, porOpcional);
    }
    // Every other search looks up ma_cuentas by the chosen column and leaves the found row current
    // in rs.
    return gDll.ExisteEnTabla(QStringLiteral("ma_cuentas"), valor,
                              buscaCodigo ? QStringLiteral("Codigo") : QStringLiteral("CodigoOpcional"), &rs, 8,
                              QString(), true);
}

bool esDeClase(const Clase &clase, bool porExisteCuenta, const QString &codigoOpcional, QString &codigo,
               QString &descripcion)
{
    ado::Recordset rs;
    // When no account is found, the answer is false and the caller's description and code stay as
    // they were.
    if (!buscarCuenta(clase, porExisteCuenta, codigoOpcional, codigo, rs))
        return false;
    const QString medio = texto(rs, QStringLiteral("MedioDePago"));
    bool es = false;
    // Any one matching MedioDePago is enough, compared without case.
    for (const QString &m : clase.medios)
        es = es || igual(medio, m);
    // A class with a TipoVista also needs that view type. For example, a CH account with TipoVista
    // other than BC is not a bank cheque account.
    if (!clase.tipoVista.isEmpty())
        es = es && igual(texto(rs, QStringLiteral("TipoVista")), clase.tipoVista);
    // The description is written whenever the account is found, even when it is not of the class.
    // Only the classes with devuelveCodigo overwrite the caller's code.
    descripcion = texto(rs, QStringLiteral("Descripcion"));
    if (clase.devuelveCodigo)
        codigo = texto(rs, QStringLiteral("Codigo"));
    return es;
}

QString cuentaRetencion(const QString &codigo, const char *medio)
{
    // An empty code runs no query. A code of blanks is not empty, so it is queried.
    if (codigo.isEmpty())
        return QString();
    // The code is searched as given (blanks kept); the literal writer doubles its apostrophes.
    const QString sentencia = QStringLiteral("select * from ma_cuentas where codigo = ")
                              + gDll.SQLValue(codigo, QStringLiteral("'")).toString()
                              + QStringLiteral(" and MedioDePago = '") + QLatin1String(medio) + u'\'';
    ado::Recordset rs;
    gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    // Returns the code exactly as given, untrimmed, when a row exists; otherwise it returns "".
    return rs.State() != 0 && !rs.Bof() && !rs.Eof() ? codigo : QString();
}

} // namespace

void ObtenerCuentasRetencion(QString &CtaRetIVA, QString &CtaRetIB, QString &CtaRetGan, QString &CtaDescuento,
                             bool EsCobro)
{
    ado::Recordset rs;
    // Only the first row of the table is read.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "), rs, nullptr, 0, 1, -1, true);
    const QString clave = EsCobro ? QStringLiteral("CuentaDesCuentosOtorgados") : QStringLiteral("CuentaDesCuentosObtenidos");
    QString aux;
    // With no row at all, the three withholding accounts are cleared and the discount account
    // comes from the setting for collections or payments.
    if (rs.State() == 0 || rs.Bof() || rs.Eof()) {
        CtaRetIVA.clear();
        CtaRetGan.clear();
        CtaRetIB.clear();
        CtaDescuento = Cfg(clave, &aux, QStringLiteral("DATOS"));
        return;
    }
    // A column the table lacks is reported to the operator: retry reads it again, ignore goes on
    // leaving the account as it was, any other answer leaves with the accounts read so far.
    auto leer = [&](const QString &columna, QString &cuenta) {
        for (;;) {
            const ado::Field campo = rs.Fields().Item(columna);
            if (campo.isValid()) {
                cuenta = maker::Funciones().ValorSinNulo(campo.Value()).toString().trimmed();
                return true;
            }
            const ErrorInfo error{rs.LastError().Number,
                                  rs.LastError().Description + QStringLiteral(" (TA_CUENTASIVA.") + columna + u')',
                                  QStringLiteral("ADODB.Fields")};
            const int respuesta = gDll.TratamientoErrores(error, BotonesErrorPorDefecto, QStringLiteral("CuentaIVADF"));
            if (respuesta == ui::vbIgnore)
                return true;
            if (respuesta != ui::vbRetry)
                return false;
        }
    };
    auto conRespaldo = [&](const QString &propia, const QString &comun, QString &cuenta) {
        // The common CFI_ column is read only when the own column is blank after trimming. For
        // example, a collection with a blank CB_RETIVA and CFI_RETPERC "2140" gives CtaRetIVA
        // "2140".
        return leer(propia, cuenta) && (!cuenta.isEmpty() || leer(comun, cuenta));
    };
    const QString prefijo = EsCobro ? QStringLiteral("CB_") : QStringLiteral("PG_");
    // The accounts are read in the order VAT, income tax, gross income, then discount. A false
    // answer stops the chain, so the later outputs keep the caller's values and the setting
    // fallback is skipped.
    if (!conRespaldo(prefijo + QStringLiteral("RETIVA"), QStringLiteral("CFI_RETPERC"), CtaRetIVA)
        || !conRespaldo(prefijo + QStringLiteral("RETGAN"), QStringLiteral("CFI_RETIGAN"), CtaRetGan)
        || !conRespaldo(prefijo + QStringLiteral("RETIB"), QStringLiteral("CFI_RETIBTOS"), CtaRetIB)
        || !leer(prefijo + QStringLiteral("DESCUENTO"), CtaDescuento))
        return;
    // A blank discount column falls back on the setting, as the empty table case does.
    if (CtaDescuento.isEmpty())
        CtaDescuento = Cfg(clave, &aux, QStringLiteral("DATOS"));
}

bool EsCuentaEfectivoORetencion(const QString &CodigoOpcional, QString &Descripcion, const QString &Codigo)
{
    // Each test builds its Clase once. This one is the only test that clears Descripcion first, so
    // an account that is not found gives "" here, while the others leave the caller's text.
    static const Clase clase{Clave::Codigo, {"EF", "RI", "RG", "RB", "RO"}, {}, false};
    Descripcion.clear();
    // The class does not write the code back, so the caller's Codigo is copied to satisfy the
    // shared signature.
    QString codigo = Codigo;
    return esDeClase(clase, true, CodigoOpcional, codigo, Descripcion);
}

bool EsCuentaCheques(const QString &CodigoOpcional, QString &Descripcion, const QString &Codigo)
{
    static const Clase clase{Clave::Codigo, {"CH"}, {}, false};
    QString codigo = Codigo;
    return esDeClase(clase, false, CodigoOpcional, codigo, Descripcion);
}

bool EsCuentaTarjeta(const QString &CodigoOpcional, QString &Descripcion, const QString &Codigo)
{
    static const Clase clase{Clave::Codigo, {"TJ"}, {}, false};
    QString codigo = Codigo;
    return esDeClase(clase, false, CodigoOpcional, codigo, Descripcion);
}

bool EsCuentaBancoCheques(const QString &CodigoOpcional, QString &Codigo, QString &Descripcion)
{
    // A bank cheque account needs MedioDePago CH and TipoVista BC. It is searched by optional code
    // first, and its own code is written back.
    static const Clase clase{Clave::Opcional, {"CH"}, QStringLiteral("BC"), true};
    return esDeClase(clase, false, CodigoOpcional, Codigo, Descripcion);
}

bool EsCuentaMedioDC(const QString &CodigoOpcional, QString &Codigo, QString &Descripcion)
{
    static const Clase clase{Clave::Opcional, {"DC"}, {}, true};
    return esDeClase(clase, false, CodigoOpcional, Codigo, Descripcion);
}

bool EsCuentaMedioDB(const QString &CodigoOpcional, QString &Codigo, QString &Descripcion)
{
    static const Clase clase{Clave::Opcional, {"DB"}, {}, true};
    return esDeClase(clase, false, CodigoOpcional, Codigo, Descripcion);
}

// The four helpers differ only in the MedioDePago they require.
QString CuentaRetencionRI(const QString &Codigo) { return cuentaRetencion(Codigo, "RI"); }
QString CuentaRetencionRG(const QString &Codigo) { return cuentaRetencion(Codigo, "RG"); }
QString CuentaRetencionRB(const QString &Codigo) { return cuentaRetencion(Codigo, "RB"); }
QString CuentaRetencionRO(const QString &Codigo) { return cuentaRetencion(Codigo, "RO"); }
