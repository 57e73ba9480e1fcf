#pragma once
// Parameterised cases are named after a text of their own, so that their names read and stay the
// same from build to build (gtest would otherwise show a case by its bytes); the index in front
// keeps two cases with the same text apart.

#include <QString>

#include <cctype>
#include <string>

inline std::string nombreDeCaso(std::size_t indice, const std::string &texto)
{
    std::string nombre = std::to_string(indice);
    bool separar = true;
    for (const unsigned char c : texto.substr(0, 40)) {
        if (!std::isalnum(c)) {
            separar = true;
            continue;
        }
        if (separar)
            nombre += '_';
        nombre += char(c);
        separar = false;
    }
    return nombre;
}

inline std::string nombreDeCaso(std::size_t indice, const char *texto)
{
    return nombreDeCaso(indice, std::string(texto ? texto : ""));
}

inline std::string nombreDeCaso(std::size_t indice, const QString &texto)
{
    return nombreDeCaso(indice, texto.toStdString());
}
