#pragma once
// The state of one call of GeneraAuxiliarRecibo_PagoCobranza, shared by its inner steps.

#include "core/util/RegistraError.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Importe.h"
#include "receipts/ReciboAuxiliar.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace receipts {

// A column's value as the language writes it as text ("" for Null); exact amounts (money,
// decimal) with the regional decimal mark and without trailing zeros, as a Currency would be.
QString textoCampo(const ado::Field &campo);

// The operator ended the run at an error prompt.
struct RunTerminada {};

class ContextoRecibo : public TotalesRecibo {
public:
    ContextoRecibo(const QString &tc, const QString &sucursal, const QString &numero, const QString &letra,
                   const QString &cuenta);

    // Steps of the run, in the order the procedure takes them (throw RunTerminada).
    void Preparar();
    void CargarAplicaciones();
    void CargarAsientos();
    bool HayDatos() const { return m_cantAplicaciones > 0 || m_cantAsientos > 0; }
    void FilasPrincipales();
    void OtrosComprobantes();
    void Relleno(qint32 items);
    void Copias(qint32 copias);
    void RetencionesDeRespaldo();
    QStringList CargarFormulas() const { return FormulasRecibo(*this, m_tc); }

private:
    // Runs one statement of the run: repeated while it fails and the operator asks to retry;
    // false when the operator passes it over; RunTerminada when the operator ends the run.
    template <class F>
    bool paso(F &&f)
    {
        for (;;) {
            ErrorInfo error;
            if (f(error))
                return true;
            if (!fallo(error))
                return false;
        }
    }
    bool fallo(const ErrorInfo &error);
    // Queries and statements on the main connection: porObjeto applies the database object's
    // view rules; the engine's dialect is applied to every one.
    bool abrir(const QString &sentencia, ado::Recordset &rs, bool porObjeto, int cursor = 0, int bloqueo = 1);
    bool ejecutar(const QString &sentencia);
    QString lit(const QString &valor) const;
    QString clausulaCuenta() const;
    void nuevaFila();
    void poner(const char *columna, const QVariant &valor);
    void guardarFila();
    void mitadAplicacion();
    void CargarMedioDePago();
    // What the withholding lookups and the cash test answer for an account.
    struct ClaseCuenta {
        QString ro, ri, rb, rg;
        bool efectivoORetencion = false;
        QString descripcion;
    };
    const ClaseCuenta &claseDe(const QString &cuenta);
    QHash<QString, ClaseCuenta> m_clases;
    // The system ("VENTAS", "COMPRAS", ...) of a voucher type, as the types table gives it.
    QString sistemaDe(const QString &tipo);
    QHash<QString, QString> m_sistemas;
    static QString fmt(vb::Importe importe);
    QString filasPropias() const;
    void filaEfectivo(const QString &descripcion, bool negar);
    void filaCheque(const QString &descripcion);
    void filaTarjeta(const QString &descripcion);
    // COLUMNA8 of a cheque or card line: its amount as read (a Null is an error).
    void ponerImporteLinea();

    // Arguments and per-call values.
    QString m_tc, m_sucursal, m_numero, m_letra, m_cuenta;
    QString m_tcAjustado, m_clave;
    bool m_incluirCuitLibrador = false;
    QString m_ctaDescuento;

    ado::Recordset m_filas;        // the print table's row set
    ado::Recordset m_aplicaciones; // grouped applications
    ado::Recordset m_asientos;     // entry lines
    int m_cantAplicaciones = 0;
    int m_cantAsientos = 0;
};

} // namespace receipts
