/*
 * Builds a demonstration company database in SQLite and, when it is missing, the statistics
 * database beside it. crearBaseDemo checks the options, has sqlschema create the empty company
 * file, then opens it through Base and runs every loader inside one BEGIN/COMMIT. The loaders are
 * cargarDatos, cargarComprobantes, cargarComprobantesPorFamilia and cargarDatosBusquedaCodigo.
 * Their order matters, because later loaders read rows written earlier: the lowest customer and
 * supplier codes, the 'FC' voucher type, and invoice headers. Every random value comes from one
 * Azar seeded with Opciones::semilla, so a given seed and day reproduce the same data as long as
 * the draws keep their order. Base owns the connection and the prepared statements, and keeps the
 * first error message for the caller.
 */
#include "sql/DemoData.h"

#include "platform/ado/SqlServerCollation.h"
#include "platform/maker/Credenciales.h"
#include "sql/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <random>
#include <sqlite3.h>

namespace demo {

namespace {

// Customer and supplier codes are right-aligned in one width, business units in four, as the
// suite stores them. Customers are numbered from 101 and suppliers from 2001, or from the
// thousand after the last customer when there are more customers than fit below 2001, so the
// two ranges never meet. The width is six characters, or more when the numbers need it, and
// the same for every code so that the codes sort as their numbers.
struct Codigos
{
    // Example: 100 customers end at code 200, below 2001, so suppliers start at 2001. 2500
    // customers end at 2600, so suppliers start at 2600 / 1000 * 1000 + 1001 = 3001. The width
    // comes from the last supplier number alone, because it is always the largest code. Only above
    // 999999 does it grow past six.
    explicit Codigos(int clientes, int proveedores)
        : primerProveedor(100 + clientes < 2001 ? 2001 : (100 + clientes) / 1000 * 1000 + 1001),
          ancho(qMax(6, int(QString::number(primerProveedor + proveedores - 1).size())))
    {
    }
    // `i` counts from zero, so customer 0 is " 101" padded to the common width, and customer i is
    // 101 + i.
    QString cliente(int i) const { return alineado(101 + i); }
    QString proveedor(int i) const { return alineado(primerProveedor + i); }
    // rightJustified pads with leading spaces and does not truncate. Equal widths make text
    // comparison and MIN(CODIGO) follow the numeric order.
    QString alineado(int numero) const { return QString::number(numero).rightJustified(ancho, QLatin1Char(' ')); }

    const int primerProveedor;
    const int ancho;
};

// Business-unit codes are four characters wide, so unit 1 becomes "   1". This matches the '   1'
// literals written into the SQL of the loaders below.
QString codigoUnidad(int numero)
{
    return QString::number(numero).rightJustified(4, QLatin1Char(' '));
}

// ISO "yyyy-MM-dd" text, so dates stored as text compare and sort in calendar order.
QString fechaSql(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// mt19937 gives the same sequence everywhere; the reductions below avoid the standard
// distributions, whose results differ between libraries.
class Azar
{
public:
    // One engine per run; the same seed yields the same sequence of draws and therefore the same
    // rows.
    explicit Azar(quint32 semilla) : m_motor(semilla) {}
    // Both ends are inclusive and `hasta` must not be below `desde`. Example: entre(1, 3) takes
    // the engine output modulo 3 and adds 1, giving 1, 2 or 3. Each call consumes exactly one
    // engine value.
    int entre(int desde, int hasta) { return desde + int(m_motor() % quint32(hasta - desde + 1)); }
    // True when a draw from 1..100 is at most `porCiento`. For example, 15 succeeds for 15 of the
    // 100 possible draws.
    bool probabilidad(int porCiento) { return entre(1, 100) <= porCiento; }
    // Picks one element by index. The list must not be empty, since the range would become 0..-1.
    template <typename T>
    const T &uno(const QVector<T> &lista) { return lista.at(entre(0, int(lista.size()) - 1)); }

private:
    std::mt19937 m_motor;
};

// Wraps one SQLite connection for the loaders. Methods report failure by returning false and
// recording a message that mensaje() returns afterwards.
class Base
{
public:
    // Statements are finalized before the connection is closed; sqlite3_close refuses to close a
    // connection that still has unfinalized statements. Without a COMMIT, closing also discards an
    // open transaction.
    ~Base()
    {
        for (sqlite3_stmt *s : m_sentencias)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    // Opens read-write without SQLITE_OPEN_CREATE, so the file must already exist. The SQL Server
    // collation is registered before any statement runs, so schema objects that use it can be
    // queried. Foreign keys are enabled for this connection only.
    bool abrir(const QString &file)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return falla();
        ado::registerSqlServerCollation(m_db);
        return ejecutar("PRAGMA foreign_keys = ON");
    }

    // sqlite3_exec runs every statement of a semicolon-separated script in turn and stops at the
    // first failure. The loaders use this to send several INSERTs in one call.
    bool ejecutar(const char *sql)
    {
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || falla();
    }

    // On failure this returns null after recording the message, and insertar then returns false
    // for that null. Successful statements are kept so the destructor finalizes them.
    sqlite3_stmt *preparar(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            falla();
            return nullptr;
        }
        m_sentencias.append(s);
        return s;
    }

    // Binds the values in order (a null QVariant binds NULL) and runs the statement once.
    bool insertar(sqlite3_stmt *s, const QVariantList &valores)
    {
        if (!s)
            return false;
        // Reset lets the same prepared statement run once per row. Parameters are then rebound by
        // position, from 1.
        sqlite3_reset(s);
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant &v = valores.at(i);
            if (v.isNull())
                sqlite3_bind_null(s, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(s, i + 1, v.toDouble());
            else {
                // The UTF-8 bytes live only inside this loop body, so SQLITE_TRANSIENT makes
                // SQLite copy them. QString, QDate and any other non-numeric type are bound as
                // text.
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        // An INSERT that succeeds finishes with SQLITE_DONE; any other result records the error
        // and returns false.
        return sqlite3_step(s) == SQLITE_DONE || falla();
    }

    QString mensaje() const { return m_mensaje; }

    // Records a failure that is not SQLite's own, such as the credential sealing in cargarDatos,
    // and returns false so the caller can return it directly.
    bool fallarCon(const QString &mensaje)
    {
        m_mensaje = mensaje;
        return false;
    }

private:
    // Only the first message is kept, so the error that started a chain of false returns is the
    // one reported. A null handle means sqlite3_open_v2 could not even allocate the connection.
    bool falla()
    {
        if (m_mensaje.isEmpty())
            m_mensaje = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "sin memoria");
        return false;
    }

    sqlite3 *m_db = nullptr;
    QVector<sqlite3_stmt *> m_sentencias;
    QString m_mensaje;
};

// Surnames for random company and contact names. Several contain apostrophes and reach the
// database through bound parameters.
const QVector<QString> kApellidos = {
    QStringLiteral("García"), QStringLiteral("Fernández"), QStringLiteral("González"), QStringLiteral("Rodríguez"),
    QStringLiteral("López"), QStringLiteral("Martínez"), QStringLiteral("Pérez"), QStringLiteral("Gómez"),
    QStringLiteral("Sánchez"), QStringLiteral("Romero"), QStringLiteral("Díaz"), QStringLiteral("Álvarez"),
    QStringLiteral("Torres"), QStringLiteral("Ruiz"), QStringLiteral("Ramírez"), QStringLiteral("Flores"),
    QStringLiteral("Benítez"), QStringLiteral("Acosta"), QStringLiteral("Medina"), QStringLiteral("Herrera"),
    QStringLiteral("Suárez"), QStringLiteral("Aguirre"), QStringLiteral("Giménez"), QStringLiteral("Gutiérrez"),
    QStringLiteral("Pereyra"), QStringLiteral("Rojas"), QStringLiteral("Molina"), QStringLiteral("Castro"),
    QStringLiteral("Ortiz"), QStringLiteral("Silva"), QStringLiteral("Núñez"), QStringLiteral("Luna"),
    QStringLiteral("Muñoz"), QStringLiteral("Peña"), QStringLiteral("Ibáñez"), QStringLiteral("Cabrera"),
    QStringLiteral("O'Higgins"), QStringLiteral("D'Angelo"), QStringLiteral("D'Alessandro"), QStringLiteral("O'Connor")};
// Company-name patterns whose %1 is filled with a surname, e.g. "Ferretería %1" with "Luna" gives
// "Ferretería Luna".
const QVector<QString> kRubros = {
    QStringLiteral("Distribuidora %1"), QStringLiteral("Ferretería %1"), QStringLiteral("%1 Hnos."),
    QStringLiteral("%1 y Asociados S.R.L."), QStringLiteral("Agropecuaria %1 S.A."), QStringLiteral("Transportes %1"),
    QStringLiteral("Supermercado %1"), QStringLiteral("Corralón %1"), QStringLiteral("%1 e Hijos"),
    QStringLiteral("Estudio %1"), QStringLiteral("Panadería %1"), QStringLiteral("Construcciones %1 S.A.")};
const QVector<QString> kNombres = {
    QStringLiteral("María"), QStringLiteral("José"), QStringLiteral("Ana"), QStringLiteral("Juan"), QStringLiteral("Lucía"),
    QStringLiteral("Carlos"), QStringLiteral("Sofía"), QStringLiteral("Martín"), QStringLiteral("Valeria"), QStringLiteral("Diego")};
const QVector<QString> kLocalidades = {
    QStringLiteral("CABA"), QStringLiteral("Rosario"), QStringLiteral("Córdoba"), QStringLiteral("Mendoza"),
    QStringLiteral("La Plata"), QStringLiteral("Mar del Plata"), QStringLiteral("Santa Fe"), QStringLiteral("San Nicolás"),
    QStringLiteral("Villa María"), QStringLiteral("Río Cuarto")};
const QVector<QString> kCalles = {
    QStringLiteral("San Martín"), QStringLiteral("Belgrano"), QStringLiteral("Rivadavia"), QStringLiteral("Mitre"),
    QStringLiteral("Sarmiento"), QStringLiteral("O'Higgins"), QStringLiteral("Av. Pellegrini"), QStringLiteral("Moreno")};

// A bank row for TA_BANCOS. `clearing` is stored as it stands in CLEARING and is copied onto each
// received cheque drawn on that bank.
struct Banco
{
    const char *id;
    const char *nombre;
    int clearing;
};
const Banco kBancos[] = {
    {"011", "Banco de la Nación Argentina", 48}, {"007", "Banco de Galicia", 48}, {"072", "Banco Santander", 24},
    {"285", "Banco Macro", 72}, {"017", "BBVA Argentina", 48}, {"014", "Banco de la Provincia de Buenos Aires", 48},
    {"191", "Banco Credicoop", 48}, {"015", "ICBC Argentina", 24}, {"330", "Nuevo Banco de Santa Fe", 72}};

// A company bank account. `codigo` becomes an MA_CUENTAS code and the destination of deposited
// cheques. `banco` refers to a kBancos id, and `unidad` is the business-unit number passed to
// codigoUnidad.
struct CuentaBanco
{
    const char *codigo;
    const char *descripcion;
    const char *banco;
    const char *numero;
    int unidad;
};
const CuentaBanco kCuentasBanco[] = {
    {"1101", "Banco Nación Cta. Cte.", "011", "0110-4455/21", 1},
    {"1102", "Banco Galicia Cta. Cte.", "007", "9750-3321/4", 1},
    {"1103", "Banco Santander Cta. Cte.", "072", "072-558877/0", 2},
    {"1104", "Banco Macro Cta. Cte.", "285", "285-000991/3", 3}};

// One TA_CONFIGURACION row. A null `valor` is replaced by the current year when inserted, which is
// the case of "PERIODO". A null `aux` stores NULL in ValorAux.
struct Config
{
    const char *grupo;
    const char *clave;
    const char *valor;
    const char *aux;
};
const Config kConfiguracion[] = {
    {"DATOS", "NOMBRE", "Comercial del Plata S.A.", nullptr},
    {"DATOS", "CUIT", "30712345679", nullptr},
    {"DATOS", "CONDIVAEMPRESA", "1", "Responsable Inscripto"},
    {"DATOS", "INICIOACTIVIDADES", "01/03/1998", nullptr},
    {"DATOS", "NROINGRESOSBRUTOS", "901-123456-7", nullptr},
    {"DATOS", "CALLE", "Av. Corrientes", nullptr},
    {"DATOS", "NUMERO", "1234", nullptr},
    {"DATOS", "PISO", "5", nullptr},
    {"DATOS", "DEPARTAMENTO", "B", nullptr},
    {"DATOS", "INICIO_ACTIVIDADES_UN_2", "15/06/2010", nullptr},
    {"DATOS", "INGRESOS_BRUTOS_UN_2", "921-654321-0", nullptr},
    {"DATOS", "CONDICIONIVA_UN_2", "1", nullptr},
    {"DATOS", "DOMICILIO_UN_2", "Bv. Oroño 850, Rosario", nullptr},
    {"DATOS", "PIVA", "21", nullptr},
    {"DATOS", "PIVAREC", "10,5", nullptr},
    {"DATOS", "PIVADIF", "27", nullptr},
    {"DATOS", "PIVADIF1", "2,5", nullptr},
    {"DATOS", "PIVADIF2", "5", nullptr},
    {"DATOS", "MOSTRARSTOCKENCONSULTAS", "NO", nullptr},
    {"DATOS", "TITULOCLIENTES", "Clientes", nullptr},
    {"DATOS", "TITULOPROVEEDORES", "Proveedores", nullptr},
    {"DATOS", "EXIGECLAVECONSULTALIKEARTICULOS", "NO", nullptr},
    {"DATOS", "USACONSULTALIKE", "SI", nullptr},
    {"DATOS", "CANTIDADDECIMALES", "2", nullptr},
    {"DATOS", "SS_CONFIDENCIALIDAD", "SI", nullptr},
    {"DATOS", "USAMULTILESMONEDAS", "SI", nullptr},
    {"DATOS", "USAFACTURAPROFORMA", "NO", nullptr},
    {"DATOS", "USACCOSTO", "NO", nullptr},
    {"DATOS", "PERIODO", nullptr, nullptr},
    {"DATOS", "RAZONSOCIALPORUNEG", "SI", nullptr},
    {"DATOS", "CFONDO", "16774118", nullptr},
    {"DATOS", "CLETRA", "0", nullptr},
    {"DATOS", "MODULOORDENDETRABAJO", "NO", nullptr},
    {"DATOS", "UTILIZARFECHADIA", "NO", nullptr},
    {"DATOS", "TOP_DEFAULT", "1000", nullptr}};

// Writes the message only when the caller passed somewhere to put it, and always returns false so
// callers can return it directly.
bool fallar(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

// Receipts of the first customers and payment orders of the first suppliers, each with the
// voucher it applies to, its accounting entry (cash, a cheque, a withholding) and the accounts
// the receipt printing classes its lines by.
bool cargarRecibos(Base &b, const QStringList &clientes, const QStringList &proveedores, const QDate &hoy)
{
    // Adds the withholding and card accounts that the receipt entries below and the payment
    // withholdings in cargarComprobantesPorFamilia post to. It also adds the TA_CUENTASIVA row
    // that maps VAT and gross-income withholdings to 2102 and 2101 for both receipts and payments.
    if (!b.ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MedioDePago, TipoVista, Moneda, UNegocio) VALUES "
                    "('2101', 'Retenciones IIBB sufridas', 'RB', '', 'PES', '   1'), "
                    "('2102', 'Retenciones IVA sufridas', 'RI', '', 'PES', '   1'), "
                    "('2103', 'Tarjeta Visa', 'TJ', '', 'PES', '   1');"
                    "INSERT INTO TA_CUENTASIVA (CB_RETIVA, CB_RETIB, PG_RETIVA, PG_RETIB) VALUES ('2102', '2101', '2102', '2101');"))
        return false;
    // Headers of customer invoices, receipts and payment orders, all in business unit 1.
    sqlite3_stmt *cabecera = b.preparar("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, UNEGOCIO) "
                                        "VALUES (?,?,?,?,?,'   1')");
    sqlite3_stmt *compra = b.preparar("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FCC',?,?,?,?)");
    // Numbered parameters let ?1 and ?2 fill both the voucher and its printed voucher, so TC_PRINT
    // and IDCOMPROBANTE_PRINT always equal TC and IDCOMPROBANTE here.
    sqlite3_stmt *aplicacion = b.preparar(
        "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES (?1,?2,?1,?2,?3,?4,?5,?6,?7,?8,?9)");
    // Sixteen placeholders, filled in order by the asiento lambda. Branch '0001', letter 'X', unit
    // 1, currency 1, rate 1 and ChPropio 0 are fixed.
    sqlite3_stmt *linea = b.preparar(
        "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, "
        "FECHA, DEBE, HABER, DETALLE, UNEGOCIO, IMPORTE, [Debe-Haber], MONEDA, COTIZACION, ChPropio, NROCOMPROBANTEBANCARIO, "
        "IdBanco, vencimiento) VALUES (?,?,?,'0001',?,'X',?,?,?,?,?,?,?,'   1',?,?,1,1,0,?,?,?)");
    // Writes one entry line. The amount goes to DEBE or HABER depending on `debe`, the other side
    // is 0, and 'D' or 'H' marks the side. PERIODO takes the year and MES_OPERATIVO the month. A
    // cheque line also gets a due date 30 days after the entry; lines without a cheque get NULL.
    auto asiento = [&](const QString &cuenta, int secuencia, const QString &tc, const QString &numero, int nroAsiento,
                       const QDate &fecha, qint64 importe, bool debe, const QString &detalle, const QVariant &cheque,
                       const QVariant &banco) {
        return b.insertar(linea, {cuenta, secuencia, tc, numero, nroAsiento, fecha.month(), fecha.year(), fechaSql(fecha),
                                  debe ? importe : 0, debe ? 0 : importe, detalle, importe,
                                  debe ? QStringLiteral("D") : QStringLiteral("H"), cheque, banco,
                                  cheque.isNull() ? QVariant() : QVariant(fechaSql(fecha.addDays(30)))});
    };
    // At most 20 receipts, and never more than there are customers, so clientes.at(i) stays in
    // range.
    const int recibos = qMin(20, int(clientes.size()));
    for (int i = 0; i < recibos; ++i) {
        // Receipts are three days apart and end three days before today. With 20 receipts, the
        // first is dated 60 days ago and the last 3 days ago.
        const QDate fecha = hoy.addDays(-3 * (recibos - i));
        // Branch "0001", an eight-digit number and letter "A". Receipt 0 gets invoice
        // "000100000100A", and mid(4, 8) extracts its number "00000100".
        const QString factura = QStringLiteral("0001%1A").arg(100 + i, 8, 10, QLatin1Char('0'));
        const QString numero = QStringLiteral("%1").arg(200 + i, 8, 10, QLatin1Char('0'));
        // The cheque covers what cash and the withholding leave. For receipt 0 that is 10000 -
        // 4000 - 150 = 5850. The customer's credit of 10000 then balances the three debits.
        const qint64 total = 10000 + 750 * i, efectivo = 4000, retencion = 150, cheque = total - efectivo - retencion;
        const QString detalle = QStringLiteral("Cobranza factura A 0001-%1").arg(factura.mid(4, 8));
        // Each receipt writes, in order: an invoice dated 20 days earlier for 5000 more than the
        // receipt, the receipt header, its application to that invoice, and four entry lines. The
        // first failure stops the loop with Base's message.
        if (!b.insertar(cabecera, {QStringLiteral("FC"), factura, clientes.at(i), fechaSql(fecha.addDays(-20)), total + 5000})
            || !b.insertar(cabecera, {QStringLiteral("CB"), QStringLiteral("0001") + numero + u'X', clientes.at(i), fechaSql(fecha), total})
            || !b.insertar(aplicacion, {QStringLiteral("CB"), QStringLiteral("0001") + numero + u'X', clientes.at(i), QStringLiteral("FC"),
                                        factura, QStringLiteral("0001"), factura.mid(4, 8), QStringLiteral("A"), total})
            || !asiento(clientes.at(i), 1, QStringLiteral("CB"), numero, 100 + i, fecha, total, false, detalle, {}, {})
            || !asiento(QStringLiteral("1001"), 2, QStringLiteral("CB"), numero, 100 + i, fecha, efectivo, true, detalle, {}, {})
            || !asiento(QStringLiteral("1101"), 3, QStringLiteral("CB"), numero, 100 + i, fecha, cheque, true, detalle,
                        QStringLiteral("0001-%1").arg(70000000 + i), QStringLiteral("011"))
            || !asiento(QStringLiteral("2101"), 4, QStringLiteral("CB"), numero, 100 + i, fecha, retencion, true, detalle, {}, {}))
            return false;
    }
    // At most ten payment orders, limited by the number of suppliers.
    const int ordenes = qMin(10, int(proveedores.size()));
    for (int i = 0; i < ordenes; ++i) {
        // Five days apart and ending five days before today. The purchase invoice each one pays is
        // dated 15 days before it.
        const QDate fecha = hoy.addDays(-5 * (ordenes - i));
        const QString factura = QStringLiteral("0002%1A").arg(500 + i, 8, 10, QLatin1Char('0'));
        const QString numero = QStringLiteral("%1").arg(300 + i, 8, 10, QLatin1Char('0'));
        const qint64 total = 25000 + 1000 * i;
        const QString detalle = QStringLiteral("Pago factura 0002-%1").arg(factura.mid(4, 8));
        // Writes the purchase invoice, then the payment order with its application, then a
        // two-line entry: the supplier debited and cash (1001) credited for the same total.
        if (!b.insertar(compra, {factura, proveedores.at(i), fechaSql(fecha.addDays(-15)), total})
            || !b.insertar(cabecera, {QStringLiteral("OPG"), QStringLiteral("0001") + numero + u'X', proveedores.at(i), fechaSql(fecha), total})
            || !b.insertar(aplicacion, {QStringLiteral("OPG"), QStringLiteral("0001") + numero + u'X', proveedores.at(i), QStringLiteral("FCC"),
                                        factura, QStringLiteral("0002"), factura.mid(4, 8), QStringLiteral("A"), total})
            || !asiento(proveedores.at(i), 1, QStringLiteral("OPG"), numero, 200 + i, fecha, total, true, detalle, {}, {})
            || !asiento(QStringLiteral("1001"), 2, QStringLiteral("OPG"), numero, 200 + i, fecha, total, false, detalle, {}, {}))
            return false;
    }
    // The name and tax id the suite writes on a receipt or payment, as its documents print them;
    // the invoices the receipts apply (the only invoices so far) carry their customer's VAT
    // condition and AFIP code too, and one line of ten units whose total is the invoice's amount,
    // so the receipts stay as they are.
    return b.ejecutar(
        "UPDATE V_MV_CPTE SET NOMBRE = (SELECT c.RAZON_SOCIAL FROM MA_CLIENTES c WHERE c.CODIGO = V_MV_CPTE.CUENTA "
        "AND c.Codigo_sucursal = 0), DOCUMENTOTIPO = 'CUIT', DOCUMENTONUMERO = (SELECT c.CUIT FROM MA_CLIENTES c "
        "WHERE c.CODIGO = V_MV_CPTE.CUENTA AND c.Codigo_sucursal = 0) WHERE TC IN ('CB', 'FC');"
        "UPDATE V_MV_CPTE SET CONDICIONIVA = (SELECT c.CONDIVA FROM MA_CLIENTES c WHERE c.CODIGO = V_MV_CPTE.CUENTA "
        "AND c.Codigo_sucursal = 0), CODCPTEAFIP = 1 WHERE TC = 'FC';"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
        "IMPORTE_S_IVA, ALICIVA, TOTAL) SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, 'CEM-50', 'Cemento portland 50 kg', 'UN', 10, "
        "IMPORTE / 10.0, ROUND(IMPORTE / 10.0 / 1.21, 2), 21, IMPORTE FROM V_MV_CPTE WHERE TC = 'FC';"
        "UPDATE V_MV_CPTE SET NOMBRE = (SELECT p.RAZON_SOCIAL FROM MA_PROVEEDORES p WHERE p.CODIGO = V_MV_CPTE.CUENTA), "
        "DOCUMENTOTIPO = 'CUIT', DOCUMENTONUMERO = (SELECT p.CUIT FROM MA_PROVEEDORES p WHERE p.CODIGO = V_MV_CPTE.CUENTA) "
        "WHERE TC = 'OPG';");
}

// A restaurant order of today for the kitchen and bar tickets: waiter, table, dishes for the
// kitchen ("C"), drinks for the bar ("B"), a weighable item, part of it already prepared; and
// two exchange-rate records of today for the electronic-voucher QR of foreign-currency vouchers.
bool cargarPedidoDeCocina(Base &b, const QString &cliente, const QDate &hoy)
{
    // OR IGNORE leaves rows that already exist in place instead of failing the transaction.
    // TALLEDEFAULT is 'C', 'B' or both for the sections each article goes to. Only 'RES-ASA' is
    // marked weighable.
    if (!b.ejecutar("INSERT OR IGNORE INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('PE', 'Pedido');"
                    "INSERT OR IGNORE INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('7', 'Martín Godoy');"
                    "INSERT OR IGNORE INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO, PESABLE, TALLEDEFAULT) VALUES "
                    "('RES-MIL', 'Milanesa napolitana con papas fritas', 9800, 0, 'C'), "
                    "('RES-ENS', 'Ensalada mixta', 4200, 0, 'C'), "
                    "('RES-FLA', 'Flan casero con dulce de leche', 3500, 0, 'CB'), "
                    "('RES-CER', 'Cerveza tirada 500 cc', 3900, 0, 'B'), "
                    "('RES-ASA', 'Asado por kilo', 21000, 1, 'C');"))
        return false;
    // A single date serves as the order date and as the day of both exchange-rate records.
    const QString fecha = fechaSql(hoy);
    sqlite3_stmt *cpte = b.preparar(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, USUARIO, TRANSPORTE, "
        "IDVENDEDOR, NOMBRE, MONEDA) VALUES ('PE', '000100000001A', 0, ?, ?, 52250, '   1', 'ADMIN', '12', '7', ?, '1')");
    // Only the customer, the date and the name "Mesa 12 - Salón" are bound. Voucher number,
    // amount, waiter '7', table '12' and currency are fixed in the statement.
    if (!b.insertar(cpte, {cliente, fecha, QStringLiteral("Mesa 12 - Salón")}))
        return false;
    sqlite3_stmt *linea = b.preparar(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, CANTIDAD, CANTIDADPREPARADA, "
        "CANTIDADAFACTURAR, IMPORTE_S_IVA, IMPORTE) VALUES ('PE', '000100000001A', ?, ?, ?, ?, NULL, ?, ?)");
    // `preparada` is a QVariant so that it can be 0, 1 or absent. Absent binds NULL through
    // insertar, while 0 and 1 bind integers.
    struct Linea {
        const char *articulo;
        const char *descripcion;
        double cantidad;
        QVariant preparada;
        double precio;
    };
    const Linea lineas[] = {
        {"RES-MIL", "Milanesa napolitana con papas fritas", 2, 0, 9800},
        {"RES-ENS", "Ensalada mixta", 1, 1, 4200},
        {"RES-FLA", "Flan casero con dulce de leche", 2, QVariant(), 3500},
        {"RES-CER", "Cerveza tirada 500 cc", 3, QVariant(), 3900},
        {"RES-ASA", "Asado por kilo", 0.75, QVariant(), 21000},
    };
    // IMPORTE_S_IVA is the price without 21 % VAT, e.g. 9800 / 1.21 ≈ 8099.17. It is bound as a
    // double without rounding.
    for (const Linea &l : lineas)
        if (!b.insertar(linea, {QString::fromLatin1(l.articulo), QString::fromUtf8(l.descripcion), l.cantidad, l.preparada,
                                l.precio / 1.21, l.precio}))
            return false;
    // Two records of the same day, 09:00 and 16:00, with MONEDA2 at 1045.5 and 1050.25.
    sqlite3_stmt *cotizacion = b.preparar("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES (?, ?)");
    return b.insertar(cotizacion, {fecha + QStringLiteral(" 09:00:00"), 1045.5})
           && b.insertar(cotizacion, {fecha + QStringLiteral(" 16:00:00"), 1050.25});
}

// One voucher of each printed family beside the invoices (whose electronic one gets its lines
// here), for the first customer and supplier: electronic credit and debit notes A with their CAE,
// delivery notes R (goods only) and X (with values) with lots, a work order with tasks and work
// log (one task known only by its log), an order whose lines go to two sections (kitchen and bar
// families), a credit note settled by an accounting entry (NCPE) and a supplier payment (PG) with
// its four withholdings, its entry and the purchase invoice it pays; the company's postal address
// and the VAT conditions the vouchers print.
bool cargarComprobantesPorFamilia(Base &b, const QDate &hoy)
{
    // Every voucher and entry here is dated two days before today.
    const QDate dia = hoy.addDays(-2);
    // The temporary table holds the lowest customer and supplier codes, which are the first of
    // each because all codes share one width. Every insert below joins or selects from it, and the
    // script drops it at the end. %1 is the date, %2 the month and %3 the year, filled by the
    // three arg calls. Amounts are consistent within the script: the order's 13400 is 7200 + 3800
    // + 2400, the work order's 45000 is 30000 + 15000, and the payment's 100000 splits into 94750
    // cash plus withholdings 2000 + 1050 + 1500 + 700. The 'FC' 000100001003A lines add up to its
    // 99800.5, and its header comes from cargarComprobantes, which crearBaseDemo runs first.
    const QString sql = QStringLiteral(
        "CREATE TEMP TABLE demo_cuentas AS SELECT (SELECT MIN(CODIGO) FROM MA_CLIENTES) AS CLIENTE, "
        "(SELECT MIN(CODIGO) FROM MA_PROVEEDORES) AS PROVEEDOR;"
        "INSERT OR IGNORE INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES "
        "('OT', 'Orden de Trabajo', 'Ventas'), ('NP', 'Nota de Pedido', 'Ventas'), "
        "('NCPE', 'Nota de Crédito por Asiento', 'Contable');"
        "INSERT INTO V_TA_RUBROS (IdRubro, Descripcion) VALUES ('PANA', 'Panadería'), ('FIAM', 'Fiambres'), "
        "('BEBI', 'Bebidas');"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO, IDRUBRO) VALUES "
        "('PAN-01', 'Pan de campo 1 kg', 2400, 'PANA'), ('FIA-02', 'Jamón cocido feteado 250 g', 3800, 'FIAM'), "
        "('BEB-03', 'Agua mineral 1,5 l', 1200, 'BEBI');"
        "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IMPORTE, UNEGOCIO, USUARIO, MONEDA, "
        "CODCPTEAFIP, CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA) SELECT v.*, c.CODIGO, c.RAZON_SOCIAL, 'CUIT', "
        "c.CUIT, c.CONDIVA FROM (SELECT 1101, 'NC', '000100000045A', 0, '%1', 1210, '   1', 'ADMIN', '1', 3 UNION ALL SELECT "
        "1102, 'ND', '000100000012A', 0, '%1', 605, '   1', 'ADMIN', '1', 2 UNION ALL SELECT "
        "1103, 'RM', '000100000310R', 0, '%1', 0, '   1', 'ADMIN', '1', NULL UNION ALL SELECT "
        "1104, 'OT', '000100000077X', 0, '%1', 45000, '   1', 'ADMIN', '1', NULL UNION ALL SELECT "
        "1105, 'NP', '000100000120X', 0, '%1', 13400, '   1', 'ADMIN', '1', NULL UNION ALL SELECT "
        "1106, 'NCPE', '000100000005X', 0, '%1', 5000, '   1', 'ADMIN', '1', NULL UNION ALL SELECT "
        "1108, 'RM', '000100000311X', 0, '%1', 2420, '   1', 'ADMIN', '1', NULL) v "
        "JOIN MA_CLIENTES c ON c.CODIGO = (SELECT CLIENTE FROM demo_cuentas);"
        "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, VTO_CAE, FECHA_CPTE) VALUES "
        "('NC', '000100000045A', '74234567890123', '%1', '%1'), ('ND', '000100000012A', '74345678901234', '%1', '%1');"
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION) VALUES "
        "('NC', '000100000045A', 0, 'EN', 'Devolución de mercadería fallada'), "
        "('ND', '000100000012A', 0, 'EN', 'Intereses por pago fuera de término'), "
        "('RM', '000100000310R', 0, 'EN', 'Entregar en obra: Av. San Martín 2200'), "
        "('OT', '000100000077X', 0, 'EN', 'Tablero principal del local'), "
        "('NP', '000100000120X', 0, 'EN', 'Retira el cliente'), "
        "('FC', '000100001003A', 0, 'EN', 'Factura de crédito electrónica MiPyMEs');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
        "IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE) VALUES "
        "('NC', '000100000045A', 'TOR-08', 'Tornillo de acero 8 mm', 'UN', 10, 121, 100, 21, 1210, NULL, NULL), "
        "('FC', '000100001003A', 'BOM-05', 'Bomba centrífuga 1 HP', 'UN', 2, 41250, 34090.91, 21, 82500, NULL, NULL), "
        "('FC', '000100001003A', 'INS-BOM', 'Instalación de bomba', 'UN', 1, 17300.5, 14297.93, 21, 17300.5, NULL, NULL), "
        "('ND', '000100000012A', 'INT-MORA', 'Intereses por mora', 'UN', 1, 605, 500, 21, 605, NULL, NULL), "
        "('RM', '000100000310R', 'TOR-08', 'Tornillo de acero 8 mm', 'UN', 25, 0, 0, 21, 0, 'L-2024-07', '25'), "
        "('RM', '000100000310R', 'ARA-08', 'Arandela 8 mm', 'UN', 50, 0, 0, 21, 0, NULL, NULL), "
        "('RM', '000100000311X', 'TOR-08', 'Tornillo de acero 8 mm', 'UN', 20, 121, 100, 21, 2420, 'L-2024-09', '20'), "
        "('NP', '000100000120X', 'PAN-01', 'Pan de campo 1 kg', 'UN', 3, 2400, 1983.47, 21, 7200, NULL, NULL), "
        "('NP', '000100000120X', 'FIA-02', 'Jamón cocido feteado 250 g', 'UN', 1, 3800, 3140.50, 21, 3800, NULL, NULL), "
        "('NP', '000100000120X', 'BEB-03', 'Agua mineral 1,5 l', 'UN', 2, 1200, 991.74, 21, 2400, NULL, NULL);"
        "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA) VALUES "
        "('OT', '000100000077X', 'REV', 'Revisión de tablero eléctrico', 120, 15000, 30000, 12396.69), "
        "('OT', '000100000077X', 'CAB', 'Recableado de circuito', 60, 15000, 15000, 12396.69);"
        "INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, OBSERVACIONES, MINUTOS) VALUES "
        "('OT', '000100000077X', 'REV', 'Revisión', 'Térmica de la cocina dañada', 90), "
        "('OT', '000100000077X', 'CAB', 'Recableado', 'Cable de 2,5 mm', 60), "
        "('OT', '000100000077X', 'VIS', 'Visita de diagnóstico', 'Cliente ausente', 45);"
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES "
        "('DATOS', 'NPS_IMPRESION_COCINA', 'Cocina|COM1', 0, 'PANA, FIAM|'), "
        "('DATOS', 'NPS_IMPRESION_BARRA', 'Barra|COM2', 0, 'BEBI|'), "
        "('DATOS', 'CPOSTAL', '1043', 0, NULL), ('DATOS', 'Localidad', 'CABA', 0, NULL), "
        "('DATOS', 'PROVINCIA', 'Buenos Aires', 0, NULL), ('DATOS', 'TELEFONO', '4321-0000', 0, NULL);"
        "INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (1, 'Responsable Inscripto'), (4, 'Exento'), "
        "(5, 'Consumidor Final'), (6, 'Responsable Monotributo');"
        "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, "
        "FECHA, DEBE, HABER, DETALLE, UNEGOCIO, IMPORTE, [Debe-Haber]) "
        "SELECT '4101', 1, 'NCPE', '0001', '00000005', 'X', 400, %2, %3, '%1', 5000, 0, 'Bonificación comercial', '   1', "
        "5000, 'D' UNION ALL "
        "SELECT CLIENTE, 2, 'NCPE', '0001', '00000005', 'X', 400, %2, %3, '%1', 0, 5000, 'Bonificación comercial', '   1', "
        "5000, 'H' FROM demo_cuentas;"
        "INSERT OR IGNORE INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('PG', 'Pago a Proveedor');"
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MedioDePago, TipoVista, Moneda, UNegocio) VALUES "
        "('2104', 'Retenciones Ganancias a depositar', 'RG', '', 'PES', '   1'), "
        "('2105', 'Retenciones SUSS a depositar', '', '', 'PES', '   1');"
        "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) "
        "SELECT 'FCC', '000200000900A', PROVEEDOR, '%1', 100000 FROM demo_cuentas;"
        "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, USUARIO, MONEDA, "
        "NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, RetGan_Importe, RetIVA_importe, RETIBR_Importe, retsuss_importe) "
        "SELECT 1107, 'PG', '000100000400X', 0, CODIGO, '%1', 100000, '   1', 'ADMIN', '1', RAZON_SOCIAL, 'CUIT', CUIT, "
        "2000, 1050, 1500, 700 FROM MA_PROVEEDORES WHERE CODIGO = (SELECT PROVEEDOR FROM demo_cuentas);"
        "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) "
        "SELECT 'PG', '000100000400X', 'PG', '000100000400X', PROVEEDOR, 'FCC', '000200000900A', '0002', '00000900', 'A', "
        "100000 FROM demo_cuentas;"
        "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, "
        "FECHA, DEBE, HABER, DETALLE, UNEGOCIO, IMPORTE, [Debe-Haber], MONEDA, COTIZACION) "
        "SELECT c, n, 'PG', '0001', '00000400', 'X', 401, %2, %3, '%1', d, h, 'Pago factura 0002-00000900', '   1', "
        "d + h, CASE WHEN d > 0 THEN 'D' ELSE 'H' END, 1, 1 FROM ("
        "SELECT PROVEEDOR AS c, 1 AS n, 100000 AS d, 0 AS h FROM demo_cuentas UNION ALL "
        "SELECT '1001', 2, 0, 94750 UNION ALL SELECT '2104', 3, 0, 2000 UNION ALL SELECT '2102', 4, 0, 1050 UNION ALL "
        "SELECT '2101', 5, 0, 1500 UNION ALL SELECT '2105', 6, 0, 700);"
        "DROP TABLE demo_cuentas;")
                            .arg(fechaSql(dia))
                            .arg(dia.month())
                            .arg(dia.year());
    // Runs the whole script with one sqlite3_exec; the first failing statement stops it and fails
    // the load.
    return b.ejecutar(sql.toUtf8().constData());
}

// Loads master data and movements in a fixed order. Business units, currencies, banks and accounts
// come first, because customers, suppliers and cheques refer to them. Customers come before
// cheques, which pick from `clientes` and `unidadCliente`. Receipts and the kitchen order come
// last.
bool cargarDatos(Base &b, const Opciones &op, const QDate &hoy)
{
    // Every random draw in this function and in nothing else comes from this engine. Adding,
    // removing or reordering a draw changes every value drawn after it for the same seed.
    Azar azar(op.semilla);

    // Business units, currencies, banks.
    sqlite3_stmt *un = b.preparar("INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV, DOMICILIO) VALUES (?,?,?,?,?,?)");
    // Three units. The third has no company name (NULL) and an empty tax id, so it differs from
    // the two that have their own.
    const QStringList unidades = {QStringLiteral("Casa Central"), QStringLiteral("Sucursal Rosario"), QStringLiteral("Sucursal Córdoba")};
    if (!b.insertar(un, {codigoUnidad(1), unidades[0], QStringLiteral("Comercial del Plata S.A."), QStringLiteral("30712345679"), QStringLiteral("0001"), QStringLiteral("Av. Corrientes 1234, CABA")})
        || !b.insertar(un, {codigoUnidad(2), unidades[1], QStringLiteral("Comercial del Plata Rosario S.R.L."), QStringLiteral("30712345680"), QStringLiteral("0002"), QStringLiteral("Bv. Oroño 850, Rosario")})
        || !b.insertar(un, {codigoUnidad(3), unidades[2], QVariant(), QString(), QStringLiteral("0003"), QStringLiteral("Av. Colón 455, Córdoba")}))
        return false;

    // Pesos at rate 1 and dollars at 1050.
    if (!b.ejecutar("INSERT INTO TA_MONEDAS (CODIGO, Descripcion, Simbolo, Cotizacion) VALUES "
                    "('PES', 'Pesos', '$', 1), ('DOL', 'Dólares estadounidenses', 'U$S', 1050)"))
        return false;
    // One row per kBancos entry, with ids kept as their three-character text.
    sqlite3_stmt *banco = b.preparar("INSERT INTO TA_BANCOS (IDBANCO, DESCRIPCION, CLEARING) VALUES (?,?,?)");
    for (const Banco &x : kBancos)
        if (!b.insertar(banco, {QString::fromLatin1(x.id), QString::fromUtf8(x.nombre), x.clearing}))
            return false;

    // Accounts: cash, bank accounts, a confidential reserve, sales; then customers and suppliers.
    sqlite3_stmt *cuenta = b.preparar(
        "INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, MedioDePago, TipoVista, IdBanco, NroCuentaBancaria, "
        "Moneda, UNegocio, Confidencial) VALUES (?,?,?,?,?,?,?,'PES',?,?)");
    // Cash 1001, the confidential reserve 1199 (Confidencial 1) and sales 4101, all in unit 1.
    if (!b.insertar(cuenta, {QStringLiteral("1001"), QStringLiteral("CAJA"), QStringLiteral("Caja Pesos"), QStringLiteral("EF"), QStringLiteral("CA"), QVariant(), QVariant(), codigoUnidad(1), 0})
        || !b.insertar(cuenta, {QStringLiteral("1199"), QVariant(), QStringLiteral("Fondo Reservado Directorio"), QStringLiteral("EF"), QStringLiteral("CA"), QVariant(), QVariant(), codigoUnidad(1), 1})
        || !b.insertar(cuenta, {QStringLiteral("4101"), QVariant(), QStringLiteral("Ventas"), QVariant(), QStringLiteral(""), QVariant(), QVariant(), codigoUnidad(1), 0}))
        return false;
    // The bank account codes kept here are the possible destinations of deposited cheques further
    // down.
    QStringList cuentasBanco;
    for (const CuentaBanco &c : kCuentasBanco) {
        cuentasBanco << QString::fromLatin1(c.codigo);
        if (!b.insertar(cuenta, {QString::fromLatin1(c.codigo), QVariant(), QString::fromUtf8(c.descripcion), QStringLiteral("CH"), QStringLiteral("BC"),
                                 QString::fromLatin1(c.banco), QString::fromLatin1(c.numero), codigoUnidad(c.unidad), 0}))
            return false;
    }

    // One supplier per ten customers, and never fewer than five. 100 customers give 10 suppliers;
    // 30 customers give 5.
    const int cantidadProveedores = qMax(5, op.clientes / 10);
    const Codigos codigos(op.clientes, cantidadProveedores);
    sqlite3_stmt *cliente = b.preparar(
        "INSERT INTO MA_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, NUMERO_DOCUMENTO, CONDIVA, DOMICILIO, LOCALIDAD, "
        "TELEFONO, EMAIL, UNegocio, Dada_De_Baja) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    QStringList clientes;
    QVector<int> unidadCliente;
    // Each customer is written twice: as an MA_CUENTAS account with view 'CL' and as an
    // MA_CLIENTES row. Both carry the same code and unit, and the name is cut to 100 characters in
    // both.
    for (int i = 0; i < op.clientes; ++i) {
        const QString codigo = codigos.cliente(i);
        QString nombre;
        // The first two customers have fixed names, one with an apostrophe and one in capitals.
        // Only later customers draw a pattern and a surname.
        if (i == 0)
            nombre = QStringLiteral("O'Higgins Materiales S.A.");
        else if (i == 1)
            nombre = QStringLiteral("D'ANGELO HNOS.");
        else
            nombre = azar.uno(kRubros).arg(azar.uno(kApellidos));
        // The `i > 1` test comes first, so the fixed names consume no draw. About 15 % of the
        // remaining names are put in capitals.
        if (i > 1 && azar.probabilidad(15))
            nombre = nombre.toUpper();
        const int unidad = azar.entre(1, 3);
        const QString contacto = azar.uno(kNombres) + QLatin1Char(' ') + azar.uno(kApellidos);
        // "30", eight drawn digits and one more drawn digit make an eleven-digit CUIT. The same
        // text is stored as CUIT and as NUMERO_DOCUMENTO.
        const QString cuit = QStringLiteral("30") + QString::number(azar.entre(50000000, 79999999)) + QString::number(azar.entre(0, 9));
        const QString domicilio = azar.uno(kCalles) + QLatin1Char(' ') + QString::number(azar.entre(10, 4999));
        const QString telefono = QStringLiteral("0%1 %2-%3").arg(azar.entre(11, 399)).arg(azar.entre(400, 499)).arg(azar.entre(1000, 9999));
        // Draws inside a braced list run left to right, so the order of these arguments is part of
        // the sequence. CONDIVA is 4 when entre(1, 5) gives 5, and 1 otherwise. About 5 % of
        // customers are marked Dada_De_Baja.
        if (!b.insertar(cuenta, {codigo, QVariant(), nombre.left(100), QVariant(), QStringLiteral("CL"), QVariant(), QVariant(), codigoUnidad(unidad), 0})
            || !b.insertar(cliente, {codigo, nombre.left(100), contacto, cuit, cuit, azar.entre(1, 5) == 5 ? 4 : 1, domicilio, azar.uno(kLocalidades),
                                     telefono, QVariant(), codigoUnidad(unidad), azar.probabilidad(5) ? 1 : 0}))
            return false;
        clientes << codigo;
        unidadCliente << unidad;
    }

    sqlite3_stmt *proveedor = b.preparar("INSERT INTO MA_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, CONDIVA, LOCALIDAD, DOMICILIO) "
                                         "VALUES (?,?,?,1,?,?)");
    QStringList proveedores;
    // Suppliers get an account with view 'PR' in unit 1 and a fixed CONDIVA of 1. Their CUIT is
    // "30", eight digits from 60000000 to 69999999, and a final '1'.
    for (int i = 0; i < cantidadProveedores; ++i) {
        const QString codigo = codigos.proveedor(i);
        const QString nombre = azar.uno(kRubros).arg(azar.uno(kApellidos));
        if (!b.insertar(cuenta, {codigo, QVariant(), nombre, QVariant(), QStringLiteral("PR"), QVariant(), QVariant(), codigoUnidad(1), 0})
            || !b.insertar(proveedor, {codigo, nombre, QStringLiteral("30") + QString::number(azar.entre(60000000, 69999999)) + QLatin1Char('1'),
                                       azar.uno(kLocalidades),
                                       // Not drawn from the sequence, so the rest of the data stays as it was.
                                       kCalles.at(i % kCalles.size()) + QLatin1Char(' ') + QString::number(120 + 37 * i)}))
            return false;
        proveedores << codigo;
    }

    // Users (passwords sealed as the program stores them), tasks, cash desks, point of sale.
    sqlite3_stmt *usuario = b.preparar("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, SISTEMA, PassWord, Administrador, UNegocio, "
                                       "verproforma) VALUES (?,?,'tz418vk',?,?,?,?)");
    // Both sealing calls share `errorClave`, so if both fail, the second reason is the one
    // reported.
    QString errorClave;
    const QString claveAdmin = maker::cifrarCredencial(QString::fromLatin1(kClaveAdmin), &errorClave);
    const QString claveOperador = maker::cifrarCredencial(QString::fromLatin1(kClaveOperador), &errorClave);
    // An empty sealed value counts as failure. fallarCon records the reason, so crearBaseDemo
    // reports it and removes the file.
    if (claveAdmin.isEmpty() || claveOperador.isEmpty())
        return b.fallarCon(QStringLiteral("no se pudieron sellar las claves de los usuarios (%1)").arg(errorClave));
    if (!b.insertar(usuario, {QString::fromLatin1(kUsuarioAdmin), QStringLiteral("ADMINISTRACION"), claveAdmin, 1, codigoUnidad(1), 1})
        || !b.insertar(usuario, {QString::fromLatin1(kUsuarioOperador), QStringLiteral("TESORERIA"), claveOperador, 0, codigoUnidad(2), 0}))
        return false;
    // Menu entries, and the operator's single task T010 (the cheque query). Also two cash desks,
    // the confidential one on account 1199, and points of sale, two of them marked INTERNET and
    // BAJA. Finally the voucher types CB, OPG and FC, inserted without OR IGNORE, which
    // cargarComprobantes later updates or extends.
    if (!b.ejecutar("INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES "
                    "('TESORERIA', 'T010', 'Consulta de Cheques', 'VALDRIX'), ('TESORERIA', 'T020', 'Conciliación Bancaria', 'CONCILIA');"
                    "INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('OPERADOR', 'tz418vk', 'T010');"
                    "INSERT INTO TA_CAJAS (IDCajas, DESCRIPCION, CUENTA, UNegocio, Confidencial) VALUES "
                    "('1', 'Caja Principal', '1001', '   1', 0), ('9', 'Caja Directorio', '1199', '   1', 1);"
                    "INSERT INTO TA_TPV (CODIGO, DESCRIPCION, Server, Dbname, Usuario, UNegocio) VALUES "
                    "('0002', 'Punto de venta Rosario', 'SRVROS', 'ROSARIO', 'ROSARIO', '   2'), "
                    "('0003', 'Punto de venta Córdoba', 'SRVCBA:1433', 'CORDOBA', 'CORDOBA', '   3'), "
                    "('0004', 'Punto de venta Mendoza', 'SRVMZA', 'MENDOZA', 'MENDOZA', '   1');"
                    "INSERT INTO TA_TPV (CODIGO, DESCRIPCION, Server, Dbname, Usuario, UNegocio, INTERNET, BAJA) VALUES "
                    "('0008', 'Tienda en línea', 'SRVWEB', 'TIENDA', 'TIENDA', '   1', 1, 0), "
                    "('0009', 'Punto de venta San Juan (cerrado)', 'SRVSJ', 'SANJUAN', 'SANJUAN', '   1', 0, 1);"
                    "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES "
                    "('CB', 'Recibo de Cobranza'), ('OPG', 'Orden de Pago'), ('FC', 'Factura');"))
        return false;

    // Received cheques over the two years ending today. Young cheques are mostly still in the
    // portfolio; older ones have been handed over or deposited, and deposits older than a few
    // days are conciliated.
    sqlite3_stmt *recibido = b.preparar(
        "INSERT INTO MV_CHEQUESTERCEROS (IdBanco, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, DETALLE, FECHA, VENCIMIENTO, IMPORTE, "
        "CLEARING, UNEGOCIO, ESTADO, CUENTA, FHEGRESO, FechaConc, TC, IDCOMPROBANTE) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'CB',?)");
    // Number of kBancos entries, taken from the array size.
    const int bancos = int(sizeof(kBancos) / sizeof(kBancos[0]));
    for (int i = 0; i < op.chequesRecibidos; ++i) {
        const int c = azar.entre(0, int(clientes.size()) - 1);
        // Issue dates fall anywhere from today back to 729 days ago.
        const QDate fecha = hoy.addDays(-azar.entre(0, 729));
        // One draw in six (the 0 of 0..5) gives a cheque due on its issue date. The rest are due 1
        // to 180 days later, using a second draw only in that case.
        const QDate vencimiento = fecha.addDays(azar.entre(0, 5) == 0 ? 0 : azar.entre(1, 180));
        const Banco &bco = kBancos[azar.entre(0, bancos - 1)];
        const int unidad = unidadCliente.at(c);
        // Bank number made of the customer's unit and a running number, e.g. unit 2 and cheque 0
        // give "0002-10000000".
        const QString numero = QStringLiteral("%1-%2").arg(unidad, 4, 10, QLatin1Char('0')).arg(10000000 + i, 8, 10, QLatin1Char('0'));
        // Cents from 5 × 500 = 2500 up to 4000 × 500 + 99 = 2000099, i.e. 25.00 to 20000.99 once
        // divided by 100.
        const qint64 centavos = qint64(azar.entre(5, 4000)) * 500 + azar.entre(0, 99);
        const qint64 edad = fecha.daysTo(hoy);
        const int tirada = azar.entre(1, 100);
        QString estado = QStringLiteral("C");
        // A cheque stays 'C' unless one of two cases fires. Older than 90 days with a roll above 5
        // (95 in 100), or older than 15 days with a roll above 60 (40 in 100). It then becomes 'E'
        // with 60 % odds, with a supplier as destination, or 'D', with a company bank account as
        // destination.
        if ((edad > 90 && tirada > 5) || (edad > 15 && tirada > 60))
            estado = azar.probabilidad(60) ? QStringLiteral("E") : QStringLiteral("D");
        QVariant destino, egreso, conciliado;
        if (estado != QStringLiteral("C")) {
            // The exit date is 1 to 30 days after issue but never later than today.
            const QDate salida = qMin(hoy, fecha.addDays(azar.entre(1, 30)));
            egreso = fechaSql(salida);
            if (estado == QStringLiteral("E")) {
                destino = proveedores.at(azar.entre(0, int(proveedores.size()) - 1));
            } else {
                destino = cuentasBanco.at(azar.entre(0, int(cuentasBanco.size()) - 1));
                const QDate conc = salida.addDays(azar.entre(1, 5));
                // A deposit is conciliated 1 to 5 days after it left. It is recorded only when
                // that date is at least three days before today, otherwise FechaConc stays NULL.
                if (conc <= hoy.addDays(-3))
                    conciliado = fechaSql(conc);
            }
        }
        // About one cheque in five has no detail and stores NULL. The others cite an invoice of
        // the cheque's unit with a drawn number.
        const QString detalle = azar.probabilidad(20) ? QString() : QStringLiteral("Cobranza factura A %1-%2").arg(unidad, 4, 10, QLatin1Char('0')).arg(azar.entre(1, 99999), 8, 10, QLatin1Char('0'));
        // The receipt id is the four-digit unit, the eight-digit position i + 1 and 'X'. Unit 2
        // and i = 0 give "000200000001X".
        if (!b.insertar(recibido, {QString::fromLatin1(bco.id), numero, clientes.at(c), detalle.isEmpty() ? QVariant() : QVariant(detalle),
                                   fechaSql(fecha), fechaSql(vencimiento), double(centavos) / 100.0, bco.clearing, codigoUnidad(unidad), estado,
                                   destino, egreso, conciliado, QStringLiteral("%1%2X").arg(unidad, 4, 10, QLatin1Char('0')).arg(i + 1, 8, 10, QLatin1Char('0'))}))
            return false;
    }

    // Own cheques: most older ones conciliated, a few rejected, the recent ones pending.
    sqlite3_stmt *propio = b.preparar(
        "INSERT INTO MV_CHEQUESPROPIOS (CUENTA, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, CUENTADESTINO, DETALLE, FECHA, VENCIMIENTO, "
        "IMPORTE, UNEGOCIO, FechaConc, TJ_Autorizo, TC, IDCOMPROBANTE) VALUES (?,?,?,?,?,?,?,?,?,?,?,'OPG',?)");
    // Number of kBancos entries… of kCuentasBanco entries, used to pick the paying account of each
    // own cheque.
    const int cuentas = int(sizeof(kCuentasBanco) / sizeof(kCuentasBanco[0]));
    for (int i = 0; i < op.chequesPropios; ++i) {
        const CuentaBanco &cta = kCuentasBanco[azar.entre(0, cuentas - 1)];
        const QString prov = proveedores.at(azar.entre(0, int(proveedores.size()) - 1));
        const QDate fecha = hoy.addDays(-azar.entre(0, 729));
        const QDate vencimiento = fecha.addDays(azar.entre(0, 90));
        // Cents from 1000 to 1500099, i.e. 10.00 to 15000.99.
        const qint64 centavos = qint64(azar.entre(2, 3000)) * 500 + azar.entre(0, 99);
        QVariant conciliado;
        QString rechazado = QStringLiteral("0");
        // About 5 % are rejected, which stores "1" in TJ_Autorizo. The others are conciliated 1 to
        // 3 days after their due date with 90 % odds, but only once the due date is at least three
        // days past.
        if (azar.probabilidad(5))
            rechazado = QStringLiteral("1");
        else if (vencimiento.addDays(3) <= hoy && azar.probabilidad(90))
            conciliado = fechaSql(vencimiento.addDays(azar.entre(1, 3)));
        // Numbered like received cheques but from 50000000, using the account's unit. The supplier
        // is both origin and destination account.
        const QString numero = QStringLiteral("%1-%2").arg(cta.unidad, 4, 10, QLatin1Char('0')).arg(50000000 + i, 8, 10, QLatin1Char('0'));
        if (!b.insertar(propio, {QString::fromLatin1(cta.codigo), numero, prov, prov, QStringLiteral("Pago a proveedor"), fechaSql(fecha),
                                 fechaSql(vencimiento), double(centavos) / 100.0, codigoUnidad(cta.unidad), conciliado, rechazado,
                                 QStringLiteral("%1%2X").arg(cta.unidad, 4, 10, QLatin1Char('0')).arg(i + 1, 8, 10, QLatin1Char('0'))}))
            return false;
    }

    sqlite3_stmt *cfg = b.preparar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES (?,?,?,0,?)");
    for (const Config &c : kConfiguracion) {
        // "PERIODO" has no value in the table and takes the current year as text, e.g. "2025" when
        // `hoy` falls in that year.
        const QVariant valor = c.valor ? QVariant(QString::fromUtf8(c.valor)) : QVariant(QString::number(hoy.year()));
        if (!b.insertar(cfg, {QString::fromLatin1(c.grupo), QString::fromLatin1(c.clave), valor,
                              c.aux ? QVariant(QString::fromUtf8(c.aux)) : QVariant()}))
            return false;
    }
    // `clientes` is never empty here because crearBaseDemo demands at least two customers, so
    // first() is defined.
    return cargarRecibos(b, clientes, proveedores, hoy) && cargarPedidoDeCocina(b, clientes.first(), hoy);
}

// Vouchers to print: invoices A and B with header and footer observations (one with an
// apostrophe), supplies with lots (one lot with a dispatch record) and a task, an electronic
// invoice with its CAE, an "A" invoice with supply, task and other-concept lines, one with
// internal taxes and a voucher discount, the payment
// terms of the head office, a template row and print settings for invoices.
bool cargarComprobantes(Base &b, const QDate &hoy)
{
    // All vouchers here are dated three days before today.
    const QString fecha = fechaSql(hoy.addDays(-3));
    // QString::arg replaces only % followed by digits, so LIKE '%B' stays as written while every
    // %1 becomes the date. The B invoice gets condition '4'; the others copy the first customer's.
    // Totals match their lines. 1815 is 1210 + 605. 20420 is 2420 + 18000. 19908.9 is 198.9 + 1210
    // + 500 + 18000, where 198.9 is 2 × 110.5 less 10 %. A task's TOTAL is HORAS / 60 × VALORHORA,
    // e.g. 90 × 12000 / 60 = 18000. The lots "L-2024-07|L-2024-09" pair in order with "6|4", which
    // add up to the line's 10 units.
    const QString sql = QStringLiteral(
        "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES "
        "('NC', 'Nota de Crédito', 'Ventas'), ('ND', 'Nota de Débito', 'Ventas'), ('RM', 'Remito', 'Ventas'), "
        "('FP', 'Factura Proforma', 'Ventas'), ('FCC', 'Factura de Compra', 'Compras');"
        "UPDATE TA_COMPROBANTES SET SISTEMA = 'Ventas' WHERE CODIGO = 'FC';"
        "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IMPORTE, UNEGOCIO, USUARIO, MONEDA, CODCPTEAFIP, "
        "CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA) SELECT v.*, c.CODIGO, c.RAZON_SOCIAL, 'CUIT', c.CUIT, "
        "CASE WHEN v.IDCOMPROBANTE LIKE '%B' THEN '4' ELSE c.CONDIVA END FROM ("
        "SELECT 1001 AS ID, 'FC', '000100001001A' AS IDCOMPROBANTE, 0, '%1', 1815, '   1', 'ADMIN', '1', 1 UNION ALL "
        "SELECT 1002, 'FC', '000100001002B', 0, '%1', 20420, '   1', 'ADMIN', '1', 6 UNION ALL "
        "SELECT 1003, 'FC', '000100001003A', 0, '%1', 99800.5, '   2', 'ADMIN', '1', 201 UNION ALL "
        "SELECT 1004, 'FC', '000100001004A', 0, '%1', 19908.9, '   1', 'ADMIN', '1', 1 UNION ALL "
        "SELECT 1005, 'FC', '000100001005A', 0, '%1', 1235, '   1', 'ADMIN', '1', 1) v "
        "JOIN MA_CLIENTES c ON c.CODIGO = (SELECT MIN(CODIGO) FROM MA_CLIENTES) AND c.Codigo_sucursal = 0;"
        // An "A" invoice whose supply bears internal taxes and that has a voucher discount:
        // 1210 + 85.50 - 60.50.
        "UPDATE V_MV_CPTE SET ImpDescuento1 = 60.5 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100001005A';"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
        "IMPORTE_S_IVA, ALICIVA, IMPUESTOS, TOTAL) VALUES "
        "('FC', '000100001005A', 'VIN-75', 'Vino tinto 750 ml', 'UN', 10, 121, 100, 21, 85.5, 1210);"
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION) VALUES "
        "('FC', '000100001001A', 0, 'EN', 'Entrega en el depósito de O''Higgins'), "
        "('FC', '000100001001A', 0, 'PP', 'Gracias por su compra'), "
        "('FC', '000100001002B', 0, 'EN', 'Pedido 4471');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
        "IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE) VALUES "
        "('FC', '000100001001A', 'TOR-08', 'Tornillo de acero 8 mm', 'UN', 10, 121, 100, 21, 1210, 'L-2024-07|L-2024-09', '6|4'), "
        "('FC', '000100001001A', 'TUE-08', 'Tuerca 8 mm', 'UN', 10, 60.5, 50, 21, 605, NULL, NULL), "
        "('FC', '000100001002B', 'TOR-08', 'Tornillo de acero 8 mm', 'UN', 20, 121, 100, 21, 2420, 'L-2024-09', '20');"
        "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('L-2024-07', 'Aduana Bs. As.', 'Brasil');"
        // An "A" invoice with every kind of line: a supply at 10.5 % with a 10 % discount, a task,
        // another concept with VAT and an exempt one.
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
        "IMPORTE_S_IVA, ALICIVA, PORCDTO, TOTAL) VALUES "
        "('FC', '000100001004A', 'LIB-01', 'Manual de instalación', 'UN', 2, 110.5, 100, 10.5, 10, 198.9);"
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE, IMPORTE_S_IVA) VALUES "
        "('FC', '000100001004A', 0, 'OC', 'Visita técnica', 1210, 1000), "
        "('FC', '000100001004A', 0, 'OC', 'Flete exento', 500, 500);"
        "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA) VALUES "
        "('FC', '000100001002B', 'INST', 'Instalación en obra', 90, 12000, 18000, 9917.36), "
        "('FC', '000100001004A', 'INST', 'Instalación en obra', 90, 12000, 18000, 9917.36);"
        "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, VTO_CAE, FECHA_CPTE) VALUES "
        "('FC', '000100001003A', '74123456789012', '%1', '%1');"
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES "
        "('DATOS', 'FORMADEPAGO_UN_1', 'SI', 0, 'Contado o transferencia a 30 días');"
        "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2) VALUES ('FC-A', 'FC-A', 'FC-A');"
        // "LiqOPG" borrows one of these rows and reads each of its four copies on its own.
        "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES "
        "('PG-X', 'PG-X', 'PG-X', 'PG-X', 'PG-X'), ('OPG-X', 'OPG-X', 'OPG-X', 'OPG-X', 'OPG-X');"
        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES "
        "('FC', 'A', NULL, '', '2', '30', 'Pantalla'), ('FC', 'B', NULL, '', '1', '30', 'Pantalla');")
                              .arg(fecha);
    // One sqlite3_exec for the whole script, inside the transaction opened by crearBaseDemo.
    return b.ejecutar(sql.toUtf8().constData());
}

// Lookup rows the code search box lists and adds to, with the accounting input rows of one sales
// and one purchase motive as the template of new ones; the administrator may add directly.
bool cargarDatosBusquedaCodigo(Base &b)
{
    // Lookup codes use the same four-character right-aligned form as business units. The recursive
    // CTE counts n from 1 to 8, and '   ' || n gives the condition codes '   1' to '   8'. That
    // yields eight input rows for sales motive 1 and eight for purchase motive 1. The final row
    // gives ADMIN the task D010301.
    return b.ejecutar(
        "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   1', 'Pendiente'), ('   2', 'En curso'),"
        " ('   3', 'Cerrado');"
        "INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('   1', 'Argentina'), ('   2', 'Uruguay'),"
        " ('   3', 'Chile');"
        "INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  80', 'CUIT'), ('  96', 'DNI');"
        "INSERT INTO V_TA_MOTIVOVTA (IDMotivoVta, DESCRIPCION) VALUES ('   1', 'Venta de mercadería');"
        "INSERT INTO V_TA_MOTIVOCPRA (IDMotivoCpra, DESCRIPCION) VALUES ('   1', 'Compra de mercadería');"
        "INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CantidadDias, HabilitadoPara, DtoMaximo,"
        " FechaHora_Grabacion) VALUES ('   1', 'Contado', 0, 'VC', 100, '2024-01-02');"
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 8)"
        " INSERT INTO V_TA_INPUT_VENTAS (IdMotivoVta, CondIva, V_DFI_CTAVTA, DFI_IVARI)"
        " SELECT '   1', '   ' || n, '4101', '2101' FROM c;"
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 8)"
        " INSERT INTO V_TA_INPUT_COMPRAS (IdMotivoCpra, CondIva, C_CFI_CTACPRA, CFI_IVARI)"
        " SELECT '   1', '   ' || n, '5101', '1401' FROM c;"
        "INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('ADMIN', 'tz418vk', 'D010301');");
}

} // namespace

// Returns true once the company file holds all the demo data and a statistics file exists in the
// same folder. On any failure it returns false with the reason in `error` when one is given.
bool crearBaseDemo(const QString &folder, const QString &dbName, const Opciones &opciones, QString *error)
{
    // At least two customers are needed because the first two have fixed names and the loaders
    // take the first customer. Zero cheques of either kind is allowed.
    if (opciones.clientes < 2 || opciones.chequesRecibidos < 0 || opciones.chequesPropios < 0)
        return fallar(error, QStringLiteral("Cantidades inválidas: hacen falta al menos 2 clientes y ninguna cantidad negativa."));
    if (dbName.trimmed().isEmpty())
        return fallar(error, QStringLiteral("Falta el nombre de la base de datos."));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return fallar(error, QStringLiteral("No se pudo crear la carpeta %1").arg(folder));

    // The company file is named after `dbName`. The statistics file has a fixed name in the same
    // folder, so companies created there share it.
    const QString empresa = QDir(folder).filePath(dbName + QStringLiteral(".sqlite"));
    const QString estadisticas = QDir(folder).filePath(QString::fromLatin1(sqlschema::kBaseEstadisticas) + QStringLiteral(".sqlite"));
    // When the empty schema cannot be created, its false is returned as is and `error` is left to
    // that call.
    if (!sqlschema::crearBaseEmpresa(empresa, error))
        return false;

    bool ok = false;
    QString detalle;
    {
        // The inner scope destroys Base, closing the connection and discarding any uncommitted
        // transaction, before a failed company file is removed.
        Base b;
        // Evaluation stops at the first false, so COMMIT runs only when every loader succeeded.
        // Loaders run in the order their reads require: cargarComprobantes adds invoice 1003,
        // whose lines cargarComprobantesPorFamilia then adds.
        ok = b.abrir(empresa) && b.ejecutar("BEGIN") && cargarDatos(b, opciones, opciones.hoy)
             && cargarComprobantes(b, opciones.hoy)
             && cargarComprobantesPorFamilia(b, opciones.hoy) && cargarDatosBusquedaCodigo(b) && b.ejecutar("COMMIT");
        // The message is taken while Base still exists.
        detalle = b.mensaje();
    }
    if (!ok) {
        // A failed load leaves no partial company file behind.
        QFile::remove(empresa);
        return fallar(error, QStringLiteral("No se pudieron generar los datos de demostración: %1").arg(detalle));
    }

    // An existing statistics file is kept unchanged; only a new one gets its schema and the
    // TIMEOUT row of '45'.
    if (!QFileInfo::exists(estadisticas)) {
        if (!sqlschema::crearBaseEstadisticas(estadisticas, error))
            return false;
        Base b;
        // If the row cannot be written, the message is taken before the new statistics file is
        // removed, and the call fails.
        if (!b.abrir(estadisticas)
            || !b.ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('BaseDeDatos', 'TIMEOUT', '45', 0)")) {
            const QString mensaje = b.mensaje();
            QFile::remove(estadisticas);
            return fallar(error, QStringLiteral("No se pudo preparar la base de estadísticas: %1").arg(mensaje));
        }
    }
    return true;
}

} // namespace demo
