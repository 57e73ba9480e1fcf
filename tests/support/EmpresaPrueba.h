#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh company database "<dbName>.sqlite" and the statistics database beside it, in a
// temporary folder that goes away with the object, filled with a small hand-written data set:
// three business units, users ADMIN (administrator) and OPERADOR, banks, bank and cash
// accounts, customers (among them "O'Higgins" and "D'ANGELO"), suppliers, ten received cheques
// in each state (portfolio, handed over, deposited and conciliated), own cheques conciliated,
// pending and rejected, and the configuration rows the start-up and the cheque window read.
// Passwords are stored sealed with the credentials key of the test process (the test main
// points VALDRIX_KEYFILE at a private file). Failures throw std::runtime_error.
//
// What the data holds, for tests that rely on it (codes as stored, with their blanks):
// - business units '   1' Casa Central, '   2' Sucursal Rosario, '   3' Sucursal Córdoba (no CUIT);
// - users ADMIN (administrator, SISTEMA tz418vk, unit '   1'), OPERADOR (SISTEMA BRIV, unit
//   '   2', tasks T010 "Consulta de Cheques" and T020 in TA_MENU/TA_TAREAS), VENDEDOR (SISTEMA GAVRON);
// - accounts: cash '1001'; cheque bank accounts '1101', '1102' (MEDIODEPAGO 'CH', TIPOVISTA
//   'BC'); '1103' (BC, not CH); confidential '1199'; customers '   101' O'Higgins, '   102'
//   D'ANGELO, '   103', '   104', '   105' (Dada_De_Baja); suppliers '  2001', '  2002' (PR);
//   other accounts '2101', '4101' with a blank TipoVista; customers' NUMERO_DOCUMENTO is the
//   DNI of people ('   102' '23456789', '   104' '30123456') and the CUIT of companies;
// - cost centres (TA_CCOSTO) 'ADM', 'ADM01', 'DIR'; positions (MA_POSICIONES) '84', '8471',
//   '847130'; price list 2 of both articles (V_MA_PRECIOS); one recipient of '   101'
//   (MA_DESTINATARIOS, fixed-width parts); mail event 'CHEQUES'; units 'UN', 'KG'; statuses 'P', 'A';
// - banks '011', '007', '072', '285'; one received cheque carries the unregistered bank '999';
//   NROCOMPROBANTEBANCARIO mostly "series-number", plus '10000003' and 'A-1-2';
// - MV_CHEQUESTERCEROS: 10 in portfolio ('C'), 10 handed over to suppliers ('E'), 10 deposited
//   in bank accounts ('D', 8 conciliated); MV_CHEQUESPROPIOS: 10 conciliated, 10 pending,
//   10 rejected (TJ_Autorizo '1'); dates in 2024 and 2025;
// - TA_CONFIGURACION: company data (NOMBRE, CUIT, CONDIVAEMPRESA, address, VAT rates, unit 2
//   keys), USACONSULTALIKE 'NO', CFONDO/CLETRA, SS_CONFIDENCIALIDAD 'SI', TOP_DEFAULT;
//   statistics TA_CONFIGURACION: TIMEOUT '30' (group BaseDeDatos).
class EmpresaPrueba
{
public:
    static constexpr const char *kUsuarioAdmin = "ADMIN";
    static constexpr const char *kClaveAdmin = "Admin.2024";
    static constexpr const char *kUsuarioOperador = "OPERADOR";
    static constexpr const char *kClaveOperador = "Operador.2024";

    explicit EmpresaPrueba(const QString &dbName = QStringLiteral("EMPRESA"));

    QString folder() const;        // the temporary folder, no trailing separator
    QString server() const;        // "sqlite:" + folder()
    QString dbName() const;
    QString companyFile() const;   // folder()/<dbName>.sqlite
    QString statsFile() const;     // folder()/<statsDbName()>.sqlite
    QString statsDbName() const;

    // Runs statements on the company (or statistics) database, to shape a test's data.
    void ejecutar(const QString &sql) const;
    void ejecutarEstadisticas(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_dbName;
};
