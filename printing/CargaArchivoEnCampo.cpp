/*
 * Writes a file's bytes into a binary column, either whole or appended in 1024-byte blocks.
 */
#include "printing/CargaArchivoEnCampo.h"

#include <QFile>

namespace {
constexpr qint64 kBloque = 1024;
}

void CargaArchivoEnCampo(ado::Field campo, const QString &ruta)
{
    QFile archivo(ruta);
    // The array starts empty, so a missing or zero-length file still sets an empty value.
    QByteArray bytes("");
    if (archivo.open(QIODevice::ReadOnly) && archivo.size() != 0)
        bytes = archivo.readAll();
    campo.setValue(bytes);
}

void CargaArchivoEnCampoPorBloques(ado::Field campo, const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return;
    const qint64 largo = archivo.size();
    // Appending starts from the column's current value.
    QByteArray valor = campo.Value().toByteArray();
    auto agregar = [&](qint64 n) {
        valor += archivo.read(n);
        campo.setValue(valor);
    };
    // The remainder goes first, then the full blocks: 2500 bytes are added as 452, 1024 and 1024,
    // and each step sets the whole accumulated value again.
    if (largo % kBloque != 0)
        agregar(largo % kBloque);
    for (qint64 i = 0; i < largo / kBloque; ++i)
        agregar(kBloque);
}
