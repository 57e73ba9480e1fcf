#pragma once

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"

#include <QStringList>

// The rows of a query on the main connection, each as its values' texts joined by "|".
inline QStringList filasConsulta(const QString &sql)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(sql, rs);
    QStringList filas;
    for (; rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            valores << rs.Fields()[i].Value().toString();
        filas << valores.join(u'|');
    }
    return filas;
}
