#pragma once

#include <clocale>
#include <cstdio>
#include <string>

// Puts the C library's numbers under a locale whose decimal mark is a comma, as a Spanish
// desktop has them once the application object has read the environment, and puts the
// previous one back. The program's own conversions must not notice it.
class LocaleComa {
public:
    LocaleComa()
    {
        if (const char *antes = std::setlocale(LC_NUMERIC, nullptr))
            m_antes = antes;
        for (const char *nombre : {"es_AR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, nombre) && escribeComa()) {
                m_nombre = nombre;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, m_antes.c_str());
    }
    ~LocaleComa() { std::setlocale(LC_NUMERIC, m_antes.c_str()); }
    LocaleComa(const LocaleComa &) = delete;
    LocaleComa &operator=(const LocaleComa &) = delete;

    // False when this machine has no comma locale: the test then proves nothing and says so.
    bool activo() const { return !m_nombre.empty(); }
    const std::string &nombre() const { return m_nombre; }

    static bool escribeComa()
    {
        char texto[16];
        std::snprintf(texto, sizeof texto, "%.1f", 1.5);
        return std::string(texto) == "1,5";
    }

private:
    std::string m_antes = "C";
    std::string m_nombre;
};
