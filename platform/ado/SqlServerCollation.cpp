#include "SqlServerCollation.h"

#include <QString>
#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace ado {

namespace {

// ICU's Spanish collation at secondary strength: letters without regard to case, accents
// counted, "ñ" a letter of its own after "n" (Modern_Spanish_CI_AS).
class Intercalacion
{
public:
    Intercalacion()
    {
        UErrorCode estado = U_ZERO_ERROR;
        m_icu = ucol_open("es", &estado);
        if (U_FAILURE(estado)) {
            // Without ICU's data the texts still compare without regard to case.
            ucol_close(m_icu);
            m_icu = nullptr;
            for (int c = 0; c < 128; ++c)
                m_rango[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z' ? c + 32 : c) + 1);
            return;
        }
        ucol_setStrength(m_icu, UCOL_SECONDARY);

        // Plain ASCII texts compare through the rank of each character in ICU's own order,
        // so both paths sort alike. ICU ignores the control characters: they get rank 0.
        std::array<char16_t, 128> letras;
        std::iota(letras.begin(), letras.end(), char16_t(0));
        std::stable_sort(letras.begin(), letras.end(), [this](char16_t x, char16_t y) {
            return ucol_strcoll(m_icu, reinterpret_cast<const UChar *>(&x), 1,
                                reinterpret_cast<const UChar *>(&y), 1)
                   == UCOL_LESS;
        });
        unsigned char rango = 0;
        for (int i = 0; i < 128; ++i) {
            const char16_t c = letras[i];
            if (ucol_strcoll(m_icu, reinterpret_cast<const UChar *>(&c), 1, nullptr, 0) == UCOL_EQUAL)
                continue;
            if (rango == 0 || ucol_strcoll(m_icu, reinterpret_cast<const UChar *>(&letras[i - 1]), 1,
                                           reinterpret_cast<const UChar *>(&c), 1)
                                  != UCOL_EQUAL)
                ++rango;
            m_rango[c] = rango;
        }
    }
    ~Intercalacion() { ucol_close(m_icu); }
    Intercalacion(const Intercalacion &) = delete;
    Intercalacion &operator=(const Intercalacion &) = delete;

    bool disponible() const { return m_icu != nullptr; }

    // The order by rank where only plain ASCII decides, in one pass; kIndeciso where other
    // characters can change the answer, which is then ICU's. A prefix the two texts share
    // byte for byte weighs the same in both and is passed over. A decision at an ASCII
    // character stands when the next character of both texts is ASCII or a precomposed
    // letter of Latin-1 (a combining mark after "n" would make "ñ", a letter of its own). A
    // text that ends where the other goes on with non-ASCII characters may still be equal to
    // it (ICU ignores some of them).
    static constexpr int kIndeciso = 2;

    template<typename Char>
    int compararRapido(const Char *a, int lenA, const Char *b, int lenB) const
    {
        const auto rango = [this](Char c) { return m_rango[unsigned(c)]; };
        const auto ascii = [](Char c) { return unsigned(c) < 0x80; };
        const auto seguro = [&](const Char *t, int largo, int k) {
            if (k >= largo || ascii(t[k]))
                return true;
            if constexpr (sizeof(Char) == 1) // U+00A0 to U+00FF: C2 A0 to C3 BF
                return (unsigned(t[k]) == 0xC2 && k + 1 < largo && unsigned(t[k + 1]) >= 0xA0)
                       || unsigned(t[k]) == 0xC3;
            else
                return unsigned(t[k]) >= 0xA0 && unsigned(t[k]) <= 0xFF;
        };
        int i = 0;
        const int comun = std::min(lenA, lenB);
        while (i < comun && a[i] == b[i])
            ++i;
        if constexpr (sizeof(Char) == 1) { // back to the first byte of a character
            const auto continuacion = [](const Char *t, int largo, int k) {
                return k < largo && (unsigned(t[k]) & 0xC0) == 0x80;
            };
            while (i > 0 && (continuacion(a, lenA, i) || continuacion(b, lenB, i)))
                --i;
        } else {
            if (i > 0 && QChar::isHighSurrogate(char16_t(a[i - 1])))
                --i;
        }
        int j = i;
        for (;;) {
            while (i < lenA && ascii(a[i]) && rango(a[i]) == 0)
                ++i;
            while (j < lenB && ascii(b[j]) && rango(b[j]) == 0)
                ++j;
            if (i == lenA || j == lenB) {
                if (i == lenA && j == lenB)
                    return 0;
                const Char *resto = i == lenA ? b + j : a + i;
                const int largo = i == lenA ? lenB - j : lenA - i;
                if (!std::all_of(resto, resto + largo, ascii))
                    return kIndeciso;
                return i == lenA ? -1 : 1;
            }
            if (!ascii(a[i]) || !ascii(b[j]))
                return kIndeciso;
            const unsigned char ra = rango(a[i]);
            const unsigned char rb = rango(b[j]);
            ++i;
            ++j;
            if (ra != rb) {
                if (!seguro(a, lenA, i) || !seguro(b, lenB, j))
                    return kIndeciso;
                return ra < rb ? -1 : 1;
            }
        }
    }

    int compararUtf8(const char *a, int lenA, const char *b, int lenB) const
    {
        UErrorCode estado = U_ZERO_ERROR;
        return signo(ucol_strcollUTF8(m_icu, a, lenA, b, lenB, &estado));
    }

    int compararUtf16(const QChar *a, int lenA, const QChar *b, int lenB) const
    {
        return signo(ucol_strcoll(m_icu, reinterpret_cast<const UChar *>(a), lenA,
                                  reinterpret_cast<const UChar *>(b), lenB));
    }

private:
    static int signo(UCollationResult r) { return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0); }

    UCollator *m_icu = nullptr;
    std::array<unsigned char, 128> m_rango{};
};

const Intercalacion &intercalacion()
{
    static const Intercalacion unica;
    return unica;
}

template<typename Char>
int sinBlancosFinales(const Char *s, int len)
{
    while (len > 0 && s[len - 1] == Char(' '))
        --len;
    return len;
}

int collationCallback(void *, int lenA, const void *a, int lenB, const void *b)
{
    return compareSqlServerText(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB);
}

// The next character of UTF-8 text, folded as the order compares letters; the text's bytes are
// the engine's, so a malformed sequence is taken a byte at a time.
char32_t siguiente(const unsigned char *&p, const unsigned char *fin)
{
    char32_t c = *p++;
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    int resto = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= resto == 3 ? 0x07 : resto == 2 ? 0x0F : 0x1F;
    if (resto == 0 || fin - p < resto)
        return 0xFFFD;
    for (; resto > 0; --resto) {
        if ((*p & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return QChar::toCaseFolded(c);
}

// "%" any run, "_" one character, `escape` (when not 0) makes the next pattern character plain.
// A "%" that has matched too little is given one more character and the rest tried again.
bool coincide(const unsigned char *patron, const unsigned char *finPatron, const unsigned char *texto,
              const unsigned char *finTexto, char32_t escape)
{
    const unsigned char *comodinPatron = nullptr;
    const unsigned char *comodinTexto = nullptr;
    // After a "%", a plain ASCII character of the pattern can only match where the text holds it:
    // the ASCII characters before that place are passed over at once.
    unsigned char primero = 0;
    const auto saltar = [&] {
        while (primero && comodinTexto < finTexto && *comodinTexto < 0x80
               && (*comodinTexto >= 'A' && *comodinTexto <= 'Z' ? *comodinTexto + 32 : *comodinTexto) != primero)
            ++comodinTexto;
    };
    const unsigned char *p = patron;
    const unsigned char *t = texto;
    for (;;) {
        if (p < finPatron) {
            const unsigned char *antes = p;
            char32_t c = siguiente(p, finPatron);
            bool plano = false;
            if (escape && c == escape && p < finPatron) {
                c = siguiente(p, finPatron);
                plano = true;
            }
            if (!plano && c == '%') {
                while (p < finPatron && *p == '%')
                    ++p;
                comodinPatron = p;
                comodinTexto = t;
                primero = 0;
                if (p < finPatron && *p < 0x80 && *p != '_' && *p != '%' && char32_t(*p) != escape)
                    primero = *p >= 'A' && *p <= 'Z' ? *p + 32 : *p;
                if (primero && escape && char32_t(primero) == escape)
                    primero = 0;
                saltar();
                t = comodinTexto;
                continue;
            }
            if (t < finTexto) {
                const unsigned char *despues = t;
                const char32_t d = siguiente(despues, finTexto);
                if ((!plano && c == '_') || c == d) {
                    t = despues;
                    continue;
                }
            }
            p = antes;
        } else if (t == finTexto) {
            return true;
        }
        if (!comodinPatron || comodinTexto == finTexto)
            return false;
        siguiente(comodinTexto, finTexto);
        saltar();
        p = comodinPatron;
        t = comodinTexto;
    }
}

void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *patron = sqlite3_value_text(argv[0]);
    const int largoPatron = sqlite3_value_bytes(argv[0]);
    if (largoPatron > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    const auto *texto = sqlite3_value_text(argv[1]);
    const int largoTexto = sqlite3_value_bytes(argv[1]);
    char32_t escape = 0;
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL)
            return;
        const auto *e = sqlite3_value_text(argv[2]);
        const auto *finE = e ? e + sqlite3_value_bytes(argv[2]) : nullptr;
        if (e && e < finE)
            escape = siguiente(e, finE);
        if (!e || e != finE || escape == 0) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    if (!patron || !texto)
        return;
    const unsigned char *finPatron = patron + largoPatron;
    const unsigned char *finTexto = texto + largoTexto;
    bool si = coincide(patron, finPatron, texto, finTexto, escape);
    if (!si && finTexto > texto && finTexto[-1] == ' ') {
        const unsigned char *sinBlancos = finTexto;
        while (sinBlancos > texto && sinBlancos[-1] == ' ')
            --sinBlancos;
        si = coincide(patron, finPatron, texto, sinBlancos, escape);
    }
    sqlite3_result_int(ctx, si ? 1 : 0);
}

} // namespace

int compareSqlServerText(const char *a, int lenA, const char *b, int lenB)
{
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    lenA = sinBlancosFinales(ua, lenA);
    lenB = sinBlancosFinales(ub, lenB);
    const Intercalacion &orden = intercalacion();
    const int rapido = orden.compararRapido(ua, lenA, ub, lenB);
    if (rapido != Intercalacion::kIndeciso)
        return rapido;
    if (!orden.disponible())
        return compareSqlServerText(QString::fromUtf8(a, lenA), QString::fromUtf8(b, lenB));
    return orden.compararUtf8(a, lenA, b, lenB);
}

int compareSqlServerText(const QString &a, const QString &b)
{
    const QChar *da = a.constData();
    const QChar *db = b.constData();
    const auto *ua = reinterpret_cast<const char16_t *>(da);
    const auto *ub = reinterpret_cast<const char16_t *>(db);
    const int lenA = sinBlancosFinales(ua, int(a.size()));
    const int lenB = sinBlancosFinales(ub, int(b.size()));
    const Intercalacion &orden = intercalacion();
    const int rapido = orden.compararRapido(ua, lenA, ub, lenB);
    if (rapido != Intercalacion::kIndeciso)
        return rapido;
    if (!orden.disponible()) {
        const int c = QStringView(da, lenA).compare(QStringView(db, lenB), Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return orden.compararUtf16(da, lenA, db, lenB);
}

bool registerSqlServerCollation(sqlite3 *db)
{
    return db && intercalacion().disponible()
           && sqlite3_create_collation(db, kSqlServerCollation, SQLITE_UTF8, nullptr, &collationCallback)
                  == SQLITE_OK;
}

bool registerSqlServerLike(sqlite3 *db)
{
    const int marcas = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return db && sqlite3_create_function(db, "like", 2, marcas, nullptr, &like, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function(db, "like", 3, marcas, nullptr, &like, nullptr, nullptr) == SQLITE_OK;
}

} // namespace ado
