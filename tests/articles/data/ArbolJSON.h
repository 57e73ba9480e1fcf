#pragma once

#include "articles/data/JSON.h"

// A parsed tree written compactly, so a test compares a whole tree in one line: texts in
// double quotes, numbers as the Decimal writes them, Empty as "~".
inline QString escribirArbol(const articles::ValorJSON &v)
{
    using T = articles::ValorJSON::Tipo;
    switch (v.tipo()) {
    case T::Vacio:
        return QStringLiteral("~");
    case T::Nulo:
        return QStringLiteral("null");
    case T::Booleano:
        return v.aBooleano() ? QStringLiteral("true") : QStringLiteral("false");
    case T::Numero:
        return v.aNumero().toString();
    case T::Texto:
        return u'"' + v.aTexto() + u'"';
    case T::Objeto: {
        QStringList partes;
        const articles::ObjetoJSON *o = v.aObjeto();
        for (qint32 i = 0; i < o->Count(); ++i)
            partes << o->miembro(i).first + u':' + escribirArbol(o->miembro(i).second);
        return u'{' + partes.join(u',') + u'}';
    }
    case T::Arreglo: {
        QStringList partes;
        const articles::ArregloJSON *a = v.aArreglo();
        for (qint32 i = 1; i <= a->Count(); ++i)
            partes << escribirArbol(a->Item(i));
        return u'[' + partes.join(u',') + u']';
    }
    }
    return QString();
}
