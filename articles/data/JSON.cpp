/*
 * Turns JSON text into a tree of ValorJSON values, which callers read back by type, by key or by a
 * 1-based position. ParseJSON builds a LectorJSON over the text. Its readers share one 1-based
 * cursor, and LeerValorJSON picks a reader by the first character, recursing into objects and
 * arrays. Objects and arrays live behind shared pointers inside ValorJSON. Objects keep their
 * members in insertion order and add a hash index once they pass 16 members. A problem does not
 * stop the parse: it adds a line to one text shared by every parse, which ParseJSON clears and
 * ErroresJSON returns.
 */
#include "articles/data/JSON.h"

#include "articles/data/cStringBuilder.h"

#include <unordered_set>

namespace articles {

ValorJSON ValorJSON::nulo()
{
    ValorJSON v;
    v.m_valor = Nulo{};
    return v;
}

ValorJSON ValorJSON::booleano(bool valor)
{
    ValorJSON v;
    v.m_valor = valor;
    return v;
}

// The number keeps its text exactly as read, e.g. "12.50"; it becomes a vb::Decimal only when
// aNumero converts it.
ValorJSON ValorJSON::numero(QString texto)
{
    ValorJSON v;
    v.m_valor = Numero{std::move(texto)};
    return v;
}

ValorJSON ValorJSON::texto(QString valor)
{
    ValorJSON v;
    v.m_valor = std::move(valor);
    return v;
}

ValorJSON ValorJSON::objeto(std::shared_ptr<ObjetoJSON> valor)
{
    ValorJSON v;
    v.m_valor = std::move(valor);
    return v;
}

ValorJSON ValorJSON::arreglo(std::shared_ptr<ArregloJSON> valor)
{
    ValorJSON v;
    v.m_valor = std::move(valor);
    return v;
}

// False both for a false value and for any value that is not a boolean.
bool ValorJSON::aBooleano() const
{
    const bool *b = std::get_if<bool>(&m_valor);
    return b && *b;
}

// Converts the kept text on each call; a value that is not a number returns a default-constructed
// Decimal.
vb::Decimal ValorJSON::aNumero() const
{
    vb::Decimal d;
    if (const Numero *n = std::get_if<Numero>(&m_valor))
        vb::Decimal::fromText(n->texto, &d);
    return d;
}

QString ValorJSON::aTexto() const
{
    const QString *s = std::get_if<QString>(&m_valor);
    return s ? *s : QString();
}

// The shared pointer inside this value owns the object, so the pointer lives as long as some
// ValorJSON holds it; nullptr when the value is not an object.
ObjetoJSON *ValorJSON::aObjeto() const
{
    const auto *o = std::get_if<std::shared_ptr<ObjetoJSON>>(&m_valor);
    return o ? o->get() : nullptr;
}

ArregloJSON *ValorJSON::aArreglo() const
{
    const auto *a = std::get_if<std::shared_ptr<ArregloJSON>>(&m_valor);
    return a ? a->get() : nullptr;
}

namespace {
// Objects with up to this many members are searched by walking the list; past it, m_indice maps
// each key to its position.
constexpr qsizetype kMiembrosSinIndice = 16;
}

qsizetype ObjetoJSON::buscar(const QString &clave) const
{
    if (m_miembros.size() > kMiembrosSinIndice)
        return m_indice.value(clave, -1);
    for (qsizetype i = 0; i < m_miembros.size(); ++i)
        if (m_miembros[i].first == clave)
            return i;
    return -1;
}

// A key already present is refused with false and the first value stays. The index is built in
// full when the 17th member arrives (buscar still walked the 16 before it), then grows by one key
// per append.
bool ObjetoJSON::Add(const QString &clave, ValorJSON valor)
{
    if (buscar(clave) >= 0)
        return false;
    m_miembros.append({clave, std::move(valor)});
    if (m_miembros.size() > kMiembrosSinIndice) {
        if (m_indice.isEmpty())
            for (qsizetype i = 0; i < m_miembros.size(); ++i)
                m_indice.insert(m_miembros[i].first, i);
        else
            m_indice.insert(clave, m_miembros.size() - 1);
    }
    return true;
}

// A missing key gives a default-constructed ValorJSON.
ValorJSON ObjetoJSON::Item(const QString &clave) const
{
    const qsizetype i = buscar(clave);
    return i < 0 ? ValorJSON() : m_miembros[i].second;
}

// Keys come back in the order they were added.
QStringList ObjetoJSON::Keys() const
{
    QStringList claves;
    claves.reserve(m_miembros.size());
    for (const auto &m : m_miembros)
        claves.append(m.first);
    return claves;
}

// Positions run from 1: Item(1) is the first value, and 0 or anything past size() gives a default
// ValorJSON.
ValorJSON ArregloJSON::Item(qint32 indice) const
{
    if (indice < 1 || indice > m_valores.size())
        return ValorJSON();
    return m_valores[indice - 1];
}

namespace {

// Error lines of the parse under way; ParseJSON clears it and the readers append to it.
QString gErroresJSON;

const QString kCrLf = QStringLiteral("\r\n");

// Nesting deeper than this ends the innermost value as the runtime's own stack would, instead of
// overflowing the program's stack on a hostile reply.
constexpr int kProfundidadMaxima = 512;

// The keys read so far, looked up by their characters: the many objects of a reply that share
// their keys share one copy of each.
struct HashClave {
    using is_transparent = void;
    size_t operator()(QStringView s) const { return qHash(s); }
};
struct IgualClave {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};
using ClavesLeidas = std::unordered_set<QString, HashClave, IgualClave>;

// Turns an error number from LeerValorJSON into its message; 28 comes from the depth limit and 457
// from a repeated key, and any number other than 6, 28 or 457 reads as a type mismatch.
QString descripcionFallo(int numero)
{
    switch (numero) {
    case 6:
        return QStringLiteral("Desbordamiento");
    case 28:
        return QStringLiteral("Espacio de pila insuficiente");
    case 457:
        return QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
    default:
        return QStringLiteral("No coinciden los tipos");
    }
}

// One parse: the text, the 1-based cursor that every reader moves forward, the error lines.
class LectorJSON {
public:
    // Keeps a reference to the text and a pointer to its characters, so the text must outlive the
    // reader.
    explicit LectorJSON(const QString &texto)
        : m_texto(texto), m_d(texto.constData()), m_n(qint32(texto.size()))
    {
    }

    // After blanks and comments the top level must be an object or an array. Anything else, empty
    // text included, sets the error text to "Invalid JSON" and returns a default value.
    ValorJSON leer()
    {
        SaltarBlancosJSON();
        if (!fin()) {
            if (car() == u'{')
                return LeerObjetoJSON();
            if (car() == u'[')
                return LeerArregloJSON();
        }
        gErroresJSON = QStringLiteral("Invalid JSON");
        return ValorJSON();
    }

private:
    // Character m_pos is m_d[m_pos - 1]; any position outside 1..m_n counts as the end.
    bool fin() const { return m_pos < 1 || m_pos > m_n; }
    char16_t car() const { return m_d[m_pos - 1].unicode(); }
    QString resto() const { return fin() ? QString() : m_texto.mid(m_pos - 1); }

    void SaltarBlancosJSON()
    {
        bool pendiente = false, comentario = false, bloque = false;
        while (!fin()) {
            const char16_t c = car();
            // A line break ends a line comment but not a block comment.
            if (c == u'\r' || c == u'\n') {
                if (!bloque)
                    pendiente = comentario = false;
            } else if (c == u'\t' || c == u' ' || c == u'(' || c == u')') {
            } else if (c == u'/') {
                if (!bloque && pendiente) {
                    pendiente = false;
                    comentario = true;
                } else if (!bloque) {
                    pendiente = true;
                    comentario = bloque = false;
                } else if (pendiente) {
                    pendiente = comentario = bloque = false;
                }
            } else if (c == u'*') {
                if (pendiente) {
                    pendiente = false;
                    comentario = bloque = true;
                } else {
                    pendiente = true;
                }
            } else if (!comentario) {
                return;
            }
            ++m_pos;
        }
    }

    // Before each member or element: the closing mark ends the object or array, a comma is
    // stepped over, and the end of the text ends it with its "Missing" line.
    bool terminaContenedor(char16_t cierre)
    {
        SaltarBlancosJSON();
        if (!fin() && car() == cierre) {
            ++m_pos;
            return true;
        }
        // Any other character neither ends the container nor is stepped over, so a missing comma
        // is accepted: "[1 2]" reads two elements.
        if (!fin() && car() == u',') {
            ++m_pos;
            SaltarBlancosJSON();
        } else if (fin()) {
            // Quotes the last 20 characters of the whole text and returns true, so the container
            // ends with what it has read.
            gErroresJSON += QStringLiteral("Missing '") + QChar(cierre) + QStringLiteral("': ") + m_texto.right(20) + kCrLf;
            return true;
        }
        return false;
    }

    ValorJSON LeerObjetoJSON()
    {
        auto objeto = std::make_shared<ObjetoJSON>();
        ++m_pos;
        while (!terminaContenedor(u'}')) {
            const QString clave = LeerClaveJSON();
            int fallo = 0;
            ValorJSON valor = LeerValorJSON(&fallo);
            // A failed value is not added. Add refuses a repeated key, which is reported as 457,
            // and the first value stays.
            if (fallo == 0 && !objeto->Add(clave, std::move(valor)))
                fallo = 457;
            // The first failure ends this object with the members read so far, and the cursor does
            // not go on to its closing mark.
            if (fallo != 0) {
                gErroresJSON += descripcionFallo(fallo) + QStringLiteral(": ") + clave + kCrLf;
                break;
            }
        }
        return ValorJSON::objeto(std::move(objeto));
    }

    ValorJSON LeerArregloJSON()
    {
        auto arreglo = std::make_shared<ArregloJSON>();
        ++m_pos;
        while (!terminaContenedor(u']')) {
            const qint32 antes = m_pos;
            int fallo = 0;
            ValorJSON valor = LeerValorJSON(&fallo);
            if (fallo != 0) {
                // The line quotes the next 20 characters from where the value stopped.
                gErroresJSON += descripcionFallo(fallo) + QStringLiteral(": ") + m_texto.mid(m_pos - 1, 20) + kCrLf;
                break;
            }
            arreglo->Add(std::move(valor));
            // A broken true, false or null leaves the cursor on the word (its line is written):
            // an array reads no key that would step over it, so it ends here.
            if (m_pos == antes)
                break;
        }
        return ValorJSON::arreglo(std::move(arreglo));
    }

    // *fallo receives the runtime's error number when reading the value failed.
    ValorJSON LeerValorJSON(int *fallo)
    {
        SaltarBlancosJSON();
        // At the end of the text c is 0 and falls through to LeerNumeroJSON, which returns a
        // default value there without a failure.
        const char16_t c = fin() ? 0 : car();
        if (c == u'{' || c == u'[') {
            // The container that leer() reads is not counted, so 512 levels nested inside it are
            // read and the 513th fails with 28.
            if (m_profundidad >= kProfundidadMaxima) {
                *fallo = 28;
                return ValorJSON();
            }
            ++m_profundidad;
            ValorJSON v = c == u'{' ? LeerObjetoJSON() : LeerArregloJSON();
            --m_profundidad;
            return v;
        }
        if (c == u'"' || c == u'\'')
            return ValorJSON::texto(LeerTextoJSON());
        if (c == u't' || c == u'f')
            return ValorJSON::booleano(LeerBooleanoJSON());
        if (c == u'n')
            return LeerNuloJSON();
        return LeerNumeroJSON(fallo);
    }

    QString LeerTextoJSON()
    {
        SaltarBlancosJSON();
        // The opening mark, a double quote or an apostrophe, is also the only mark that closes the
        // text.
        const char16_t cierre = car();
        ++m_pos;
        // Empties the shared builder left over from the previous text.
        m_texto_valor.Remove(0, m_texto_valor.Length());
        while (!fin()) {
            // An ordinary run goes into the builder in one move.
            const qint32 inicio = m_pos;
            while (!fin() && car() != u'\\' && car() != cierre)
                ++m_pos;
            // Most texts have no escape: read in one piece, they skip the builder.
            if (!fin() && car() == cierre && m_texto_valor.Length() == 0) {
                ++m_pos;
                // Trace for "abc" starting at position 1: the run goes from 2 to the closing quote
                // at 5, so the 3 characters from m_d + 1 are copied and the cursor ends at 6.
                return QString(m_d + inicio - 1, m_pos - 1 - inicio);
            }
            m_texto_valor.Append(QStringView(m_d + inicio - 1, m_pos - inicio));
            if (fin())
                break;
            if (car() == cierre) {
                ++m_pos;
                return m_texto_valor.toString();
            }
            ++m_pos; // the backslash
            if (fin())
                break;
            const char16_t e = car();
            char16_t escapado = 0;
            switch (e) {
            case u'"': case u'\\': case u'/': case u'\'': escapado = e; break;
            case u'b': escapado = 8; break;
            case u'f': escapado = 12; break;
            case u'n': escapado = 10; break;
            case u'r': escapado = 13; break;
            case u't': escapado = 9; break;
            case u'u': {
                ++m_pos;
                char16_t codigo = 0;
                for (qint32 k = 0; k < 4 && m_pos + k <= m_n; ++k) {
                    const char16_t h = m_d[m_pos + k - 1].unicode();
                    int v;
                    if (h >= u'0' && h <= u'9')
                        v = h - u'0';
                    else if (h >= u'a' && h <= u'f')
                        v = h - u'a' + 10;
                    else if (h >= u'A' && h <= u'F')
                        v = h - u'A' + 10;
                    else
                        break;
                    codigo = char16_t(codigo * 16 + v);
                }
                m_texto_valor.Append(QStringView(&codigo, 1));
                m_pos += 4;
                continue;
            }
            default:
                // Not an escape: only the backslash is lost, the character is read next.
                continue;
            }
            m_texto_valor.Append(QStringView(&escapado, 1));
            ++m_pos;
        }
        // Reached when the text ends before its closing mark: the characters read so far are
        // returned and no error line is written.
        return m_texto_valor.toString();
    }

    ValorJSON LeerNumeroJSON(int *fallo)
    {
        SaltarBlancosJSON();
        if (fin())
            return ValorJSON();
        const qint32 inicio = m_pos;
        // Takes the longest run of digits, signs, points and exponent letters;
        // vb::Decimal::fromText judges their order.
        while (!fin()) {
            const char16_t c = car();
            if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')
                ++m_pos;
            else
                break;
        }
        const QStringView numero(m_d + inicio - 1, m_pos - inicio);
        vb::Decimal d;
        const int error = vb::Decimal::fromText(numero, &d);
        if (error != 0) {
            *fallo = error;
            return ValorJSON();
        }
        // Keeps the characters as read, not the converted Decimal.
        return ValorJSON::numero(numero.toString());
    }

    bool empiezaCon(QStringView palabra) const
    {
        // Compares against the rest of the text from the cursor, so "trueish" reads as true and
        // leaves the cursor on "ish".
        return !fin() && QStringView(m_d + m_pos - 1, m_n - m_pos + 1).startsWith(palabra);
    }

    bool LeerBooleanoJSON()
    {
        SaltarBlancosJSON();
        if (empiezaCon(u"true")) {
            m_pos += 4;
            return true;
        }
        if (empiezaCon(u"false")) {
            m_pos += 5;
            return false;
        }
        // The cursor stays on the bad word, and LeerArregloJSON relies on that to stop.
        gErroresJSON += QStringLiteral("Invalid Boolean at position ") + QString::number(m_pos) +
                        QStringLiteral(" : ") + resto() + kCrLf;
        return false;
    }

    ValorJSON LeerNuloJSON()
    {
        SaltarBlancosJSON();
        if (empiezaCon(u"null")) {
            m_pos += 4;
            return ValorJSON::nulo();
        }
        gErroresJSON += QStringLiteral("Invalid null value at position ") + QString::number(m_pos) +
                        QStringLiteral(" : ") + resto() + kCrLf;
        // A bad null returns a default ValorJSON, not ValorJSON::nulo().
        return ValorJSON();
    }

    static bool esCaracterDeClave(char16_t c)
    {
        return c != u'"' && c != u'\'' && c != u':' && c != u'\r' && c != u'\n' && c != u'\t' && c != u' ';
    }

    // The key read, as the one copy shared by every object that has it.
    QString LeerClaveJSON()
    {
        // m_clave is reused for every key; only a key not yet in m_clavesLeidas is copied into the
        // set.
        m_clave.truncate(0);
        leerClave(m_clave);
        if (m_clave.isEmpty())
            return QString();
        // The lookup uses the characters through the transparent hash and equality, with no
        // temporary QString.
        const auto leida = m_clavesLeidas.find(QStringView(m_clave));
        if (leida != m_clavesLeidas.end())
            return *leida;
        return *m_clavesLeidas.emplace(m_clave.constData(), m_clave.size()).first;
    }

    void leerClave(QString &clave)
    {
        SaltarBlancosJSON();
        // A key may be in double quotes, in apostrophes or bare, and each mark toggles its own
        // flag.
        bool comillas = false, apostrofos = false;
        while (!fin()) {
            const char16_t c = car();
            if (c == u'"' || c == u'\'') {
                ++m_pos;
                bool &bandera = c == u'"' ? comillas : apostrofos;
                bandera = !bandera;
                if (!bandera) {
                    SaltarBlancosJSON();
                    // After a closing mark only blanks and comments may come before the colon.
                    // Otherwise the error line names the key read so far, and the key stops there
                    // with the cursor on the offending character.
                    if (fin() || car() != u':') {
                        gErroresJSON += QStringLiteral("Invalid Key at position ") + QString::number(m_pos) +
                                        QStringLiteral(" : ") + clave + kCrLf;
                        return;
                    }
                }
            } else if (c == u':') {
                ++m_pos;
                // The colon that ends the key is consumed. Inside quotes a colon belongs to the
                // key, so "a:b":1 gives the key a:b.
                if (!comillas && !apostrofos)
                    return;
                clave += u':';
            } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
                // Blanks are dropped even inside quotes, so "my key" is read as mykey.
                ++m_pos;
            } else {
                const qint32 inicio = m_pos;
                while (!fin() && esCaracterDeClave(car()))
                    ++m_pos;
                clave.append(QStringView(m_d + inicio - 1, m_pos - inicio));
            }
        }
    }

    const QString &m_texto;
    const QChar *m_d;
    qint32 m_n;
    // Position of the next character, counted from 1; the readers only move it forward.
    qint32 m_pos = 1;
    int m_profundidad = 0;
    cStringBuilder m_texto_valor; // one builder for every text value of the parse
    QString m_clave; // one buffer for every key of the parse
    ClavesLeidas m_clavesLeidas;
};

} // namespace

ValorJSON ParseJSON(const QString &texto)
{
    // Clears the errors of an earlier parse first, so ErroresJSON describes only this text.
    gErroresJSON.clear();
    LectorJSON lector(texto);
    return lector.leer();
}

// Returns the shared text itself, which the next ParseJSON clears; each line ends in CR LF except
// a lone "Invalid JSON".
const QString &ErroresJSON()
{
    return gErroresJSON;
}

} // namespace articles
