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
