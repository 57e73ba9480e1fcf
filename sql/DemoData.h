#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace demo {

struct Opciones
{
    int clientes = 200;
    int chequesRecibidos = 2000;
    int chequesPropios = 500;
    quint32 semilla = 1;
    // The day the data ends on; a fixed day gives the same database on every day it is made.
    QDate hoy = QDate::currentDate();
};

// Name of the demo company database (file "<folder>/DEMO.sqlite").
inline constexpr const char *kBaseDemo = "DEMO";

// The demo users and their passwords. The passwords are stored sealed with this
// installation's credentials key, so they open only where the database was generated.
inline constexpr const char *kUsuarioAdmin = "ADMIN";
inline constexpr const char *kClaveAdmin = "Admin.2024";
inline constexpr const char *kUsuarioOperador = "OPERADOR";
inline constexpr const char *kClaveOperador = "Operador.2024";

// Creates "<folder>/<dbName>.sqlite" with a demo company: business units, banks and bank
// accounts, customers and suppliers, an administrator and a plain user, received cheques over
// the two years ending on `hoy` in portfolio, handed over and deposited (most of them
// conciliated), own cheques, and the configuration rows the start-up reads. The statistics
// database beside it is created when missing. The same seed and day give the same data.
// Refuses to overwrite an existing company database.
bool crearBaseDemo(const QString &folder, const QString &dbName, const Opciones &opciones, QString *error);

} // namespace demo
