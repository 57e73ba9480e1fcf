#pragma once

#include <QString>

namespace maker {

// The common open-file dialog, asked through the operator so that tests can script it.
class DialogoComun {
public:
    // "description|pattern[|description|pattern...]", e.g. "Base de Datos de Microsoft Access |*.MDB".
    QString Filtro;
    QString Titulo;
    QString CarpetaInicial;
    QString NombreArchivo;
    bool Cancelado = false;

    // Shows the dialog; NombreArchivo is the chosen file, or Cancelado is set.
    void MostrarAbrir();

    // The filter in the dialog's own form; patterns match without regard to case.
    static QString filtroDialogo(const QString &filtro);
};

} // namespace maker
