#pragma once

#include "platform/ado/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements of the code search box, composed in the suite's SQL Server dialect. Every value
// goes through the literal writer; typed text in a LIKE pattern has its wildcards escaped only
// when it holds one, so that a plain search keeps its plain statement.

// A code shaped for a query: a number right-aligned with blanks in largo characters (the code's
// own length when largo is not a whole number above 0; a longer one keeps its first characters),
// any other code trimmed.
QString FormatoCodigo(const QString &codigo, const QVariant &largo = QVariant());

// The search text as a LIKE pattern: "%", "_", "[" and "\" match themselves, apostrophes are
// doubled and each blank stands for any run. escape receives " ESCAPE '\'" when needed.
QString PatronBusqueda(const QString &buscar, QString *escape);

// The column a search reads for the description: the first of a list of columns.
QString ColumnaDescripcion(const QString &campoDescripcion);

QString SentenciaBusqueda(const QString &tabla, const QString &campoCodigo, const QString &campoDescripcion,
                          const QString &filtroAdicional, const QString &idLista, const QString &buscar);
QString SentenciaVendedor(const QString &usuario);
// The salesperson condition added to the customer or supplier filter.
QString FiltroDeVendedor(const QString &vendedor);
QString SentenciaTarea(const QString &tarea, const QString &usuario);
QString SentenciaDuplicado(const QString &tabla, const QString &campoDescripcion, const QString &texto);
QString SentenciaMaximo(const QString &tabla, const QString &campoCodigo);
QString SentenciaCodigoOcupado(const QString &tabla, const QString &campoCodigo, const QString &codigo);
QString SentenciaAlta(const QString &tabla, const QString &campoCodigo, const QString &campoDescripcion,
                      const QString &codigo, const QString &descripcion, const QString &cuenta, const QDate &hoy,
                      ado::Engine motor);

// The accounting input rows of a new sales or purchase motive.
struct InputsMotivo {
    QString plantilla;     // query of the template row
    QString destino;       // insert target
    QString columnaMotivo;
    QStringList copiadas;  // columns copied from the template, in statement order
};
// The input rows of the motive table, or nothing (false) for another table.
bool InputsDeMotivo(const QString &tabla, InputsMotivo *inputs);
// One insert of an input row: the new code, the VAT condition and the copied values.
QString SentenciaInputMotivo(const InputsMotivo &inputs, const QString &codigo, const QString &condIva,
                             const QList<QVariant> &valores, ado::Engine motor);
