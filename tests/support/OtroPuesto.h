#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "tests/support/EmpresaPrueba.h"

#include <QString>

// Another workstation on the same company file: a connection of its own that waits only a
// second for a busy file, so a test learns soon whether the file is free for writing.
class OtroPuesto
{
public:
    explicit OtroPuesto(const EmpresaPrueba &empresa)
    {
        m_cnn.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=%1;Initial Catalog=%2;")
                       .arg(empresa.server(), empresa.dbName()));
        m_cnn.setCommandTimeout(1);
    }

    // Runs a write of its own: "" when written, else the engine's refusal.
    QString escribir(const QString &sql)
    {
        if (m_cnn.Execute(sql))
            return QString();
        return m_cnn.Errors().isEmpty() ? m_cnn.LastError().Description : m_cnn.Errors().Item(0).Description;
    }

private:
    ado::Connection m_cnn;
};

// A long read on another workstation (a report): a read transaction held until terminar(). While
// it holds, no other connection's commit of a write goes through; it waits its command time-out
// and is refused.
class LecturaLarga
{
public:
    explicit LecturaLarga(const EmpresaPrueba &empresa)
    {
        m_cnn.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=%1;Initial Catalog=%2;")
                       .arg(empresa.server(), empresa.dbName()));
        ado::Recordset rs;
        m_cnn.Execute(QStringLiteral("BEGIN"));
        m_cnn.Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE"), nullptr, &rs);
    }
    ~LecturaLarga() { terminar(); }

    void terminar()
    {
        if (m_cnn.State() == ado::adStateOpen)
            m_cnn.Close();
    }

private:
    ado::Connection m_cnn;
};

