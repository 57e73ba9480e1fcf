#pragma once

#include "platform/vb/Importe.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace maker {

// The general-functions object of the maker's library.
class Funciones {
public:
    // Answers of MostrarError.
    static constexpr int kAbortar = 3;
    static constexpr int kReintentar = 4;
    static constexpr int kIgnorar = 5;

    // A Null (or empty variant) becomes an empty text; any other value comes back unchanged.
    QVariant ValorSinNulo(const QVariant &valor) const;

    // The amount a text denotes, with either decimal mark and optional group marks (a text
    // written by FmtMoneda reads back as the same amount); blank or not a number gives 0.
    vb::Importe TextoAImporte(const QString &texto) const;
    // The whole number a text denotes (regional marks, halves to even); 0 when it is none.
    qint32 TextoAEntero(const QString &texto) const;

    // A number text right-aligned with blanks in `ancho` characters; a longer one is kept whole.
    QString Rellenar(const QString &numero, int ancho) const;
    // At most `largo` characters; a shorter non-empty text is padded with blanks to `largo`
    // so that printed columns stay aligned; an empty text stays empty.
    QString CortarTexto(const QString &texto, int largo) const;
    // A code as the suite stores it: right-aligned with leading blanks in exactly `ancho`
    // characters, a longer text cut to its first `ancho`; without a width, the text trimmed.
    QString AjustarAncho(const QString &texto, int ancho = -1) const;

    // Folder (with its trailing separator), file name and extension without the dot.
    void DividirRuta(const QString &ruta, QString *carpeta, QString *nombre, QString *extension) const;
    int ContarPalabras(const QString &texto) const;
    // Every occurrence of the given characters removed (empty ones are ignored).
    QString QuitarCaracteres(const QString &texto, const QString &c1, const QString &c2 = QString(),
                             const QString &c3 = QString()) const;
    // Every occurrence replaced: Reemplazar matches case, ReemplazarTexto ignores it.
    QString Reemplazar(const QString &texto, const QString &buscado, const QString &nuevo) const;
    QString ReemplazarTexto(const QString &texto, const QString &buscado, const QString &nuevo) const;
    // The folder ending in exactly one separator. The files live on a Linux file system, so the
    // separator is "/" (a trailing "\" of a stored Windows path is replaced).
    QString RutaConBarra(const QString &carpeta) const;
    // A fixed-length record field without its fill: cut at the first NUL, trailing blanks and
    // characters 255 removed; "" when all fill.
    QString LimpiarCampoFijo(const QString &campo) const;
    // Trimmed, control characters dropped and runs of blanks made one.
    QString NormalizarTexto(const QString &texto) const;
    // The text as the Windows-1252 printers receive it: characters they cannot print become "?".
    QString ConvertirTexto(const QString &texto) const;
    // Whether the control is an element of a control array (named `nombre` + "_" + index).
    bool EsArrayDeControles(const QWidget *control) const;
    // True when the value equals one of the texts, without regard to case.
    bool EstaEnLista(const QVariant &valor, const QStringList &lista) const;

    // Stored user names and passwords, sealed with the installation's key. DecodificarTexto
    // gives an empty text (and *error) for a text that was not sealed with it.
    QString CodificarTexto(const QString &texto, QString *error = nullptr) const;
    QString DecodificarTexto(const QString &texto, QString *error = nullptr) const;

    // The error box: "Ha ocurrido el Siguiente Error (<number>) <description>", titled with the
    // routine; the operator's answer as kAbortar, kReintentar or kIgnorar.
    int MostrarError(int numero, const QString &descripcion, const QString &rutina = QString(),
                     int botones = -1) const;

    // The date picker; true and the chosen date as a regional short date in `fecha` when the
    // operator accepts, `fecha` untouched otherwise.
    bool ElegirFecha(QString &fecha) const;

    // The option and box values of a window (check boxes, option buttons, text boxes other than
    // password boxes, combo boxes, number and date boxes, each by its object name) kept in the
    // user's configuration folder between runs; `clave` tells apart several states of one window.
    void GuardarEstadoFormulario(QWidget *formulario, const QString &clave = QString()) const;
    void RestaurarEstadoFormulario(QWidget *formulario, const QString &clave = QString()) const;
};

} // namespace maker
