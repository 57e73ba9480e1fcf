#pragma once

#include "platform/vb/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <variant>

namespace articles {

class ObjetoJSON;
class ArregloJSON;

// One value of a JSON tree. Objects and arrays are shared: copies of a value refer to the same
// object, as the dictionaries and collections of the web replies do.
class ValorJSON {
public:
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Objeto, Arreglo };

    ValorJSON() = default; // Empty: nothing could be read (distinct from Null)
    static ValorJSON nulo();
    static ValorJSON booleano(bool valor);
    // A number as read: a text that vb::Decimal::fromText takes.
    static ValorJSON numero(QString texto);
    static ValorJSON texto(QString valor);
    static ValorJSON objeto(std::shared_ptr<ObjetoJSON> valor);
    static ValorJSON arreglo(std::shared_ptr<ArregloJSON> valor);

    Tipo tipo() const { return Tipo(m_valor.index()); }
    bool esVacio() const { return tipo() == Tipo::Vacio; }
    bool esNulo() const { return tipo() == Tipo::Nulo; }

    // Each reads its own kind; another kind gives false, an empty text, zero or no object.
    bool aBooleano() const;
    vb::Decimal aNumero() const;
    QString aTexto() const;
    ObjetoJSON *aObjeto() const;
    ArregloJSON *aArreglo() const;

private:
    struct Nulo {};
    // Held as read and converted when asked: a reply holds many numbers that are never read, and
    // a text takes half the room of the decimal.
    struct Numero {
        QString texto;
    };
    std::variant<std::monostate, Nulo, bool, Numero, QString, std::shared_ptr<ObjetoJSON>,
                 std::shared_ptr<ArregloJSON>>
        m_valor;
};

// Members keyed by text (case-sensitive), in the order read; a key occurs once.
class ObjetoJSON {
public:
    // False, and nothing added, when the key is already present.
    bool Add(const QString &clave, ValorJSON valor);
    bool Exists(const QString &clave) const { return buscar(clave) >= 0; }
    // The member's value; Empty when there is no such member.
    ValorJSON Item(const QString &clave) const;
    qint32 Count() const { return qint32(m_miembros.size()); }
    QStringList Keys() const;
    // The n-th member (0-based) in the order read.
    const std::pair<QString, ValorJSON> &miembro(qint32 n) const { return m_miembros[n]; }

private:
    qsizetype buscar(const QString &clave) const;

    QList<std::pair<QString, ValorJSON>> m_miembros;
    // Built only for large objects: a reply's objects are mostly a handful of members, which a
    // plain scan finds sooner.
    QHash<QString, qsizetype> m_indice;
};

// Values indexed from 1.
class ArregloJSON {
public:
    void Add(ValorJSON valor) { m_valores.append(std::move(valor)); }
    qint32 Count() const { return qint32(m_valores.size()); }
    // The element at 1-based `indice`; Empty outside 1..Count.
    ValorJSON Item(qint32 indice) const;

private:
    QList<ValorJSON> m_valores;
};

// Reads the text of a web reply leniently (blanks, parentheses and comments skipped, keys with or
// without quotes, commas optional) and never fails: the object when the first significant
// character is "{", the array when it is "[", Empty otherwise. What could not be read is told
// line by line in ErroresJSON.
ValorJSON ParseJSON(const QString &texto);

// The problems of the last ParseJSON, one line each ending in CR LF, or "Invalid JSON".
const QString &ErroresJSON();

} // namespace articles
