/*
 * Implements the general-functions object. It converts text to amounts and whole numbers, pads and
 * cuts texts for fixed columns, and cleans up paths and texts. It also shows the error box and the
 * date picker. The class holds no data, and most methods forward to the vb helpers, the credential
 * sealing functions or the operator's dialogs.
 */
#include "platform/maker/Funciones.h"

#include "platform/maker/Credenciales.h"
#include "platform/maker/Formularios.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Texto.h"

#include <QRegularExpression>

namespace maker {

QVariant Funciones::ValorSinNulo(const QVariant &valor) const
{
    if (!valor.isValid() || valor.isNull())
        return QString(QStringLiteral(""));
    return valor;
}

vb::Importe Funciones::TextoAImporte(const QString &texto) const
{
    bool ok = false;
    const vb::Importe i = vb::Importe::fromText(texto, &ok);
    return ok ? i : vb::Importe();
}

qint32 Funciones::TextoAEntero(const QString &texto) const
{
    bool ok = false;
    const qint32 v = vb::CLng(texto, &ok);
    return ok ? v : 0;
}

QString Funciones::Rellenar(const QString &numero, int ancho) const
{
    // Rellenar("42", 5) gives "   42". A width at or below the text's length returns the text
    // unchanged.
    return numero.size() >= ancho ? numero : QString(ancho - numero.size(), u' ') + numero;
}

QString Funciones::CortarTexto(const QString &texto, int largo) const
{
    if (texto.isEmpty() || largo <= 0)
        return QString(QStringLiteral(""));
    // CortarTexto("ABCDEF", 4) gives "ABCD", and ("AB", 4) gives "AB  ".
    return texto.left(largo).leftJustified(largo, u' ');
}

QString Funciones::AjustarAncho(const QString &texto, int ancho) const
{
    const QString t = vb::Trim(texto);
    if (ancho < 0)
        return t;
    // With a width, AjustarAncho(" 12 ", 5) gives "   12" and ("ABCDEFG", 3) gives "ABC". A width
    // of 0 gives an empty text.
    return t.left(ancho).rightJustified(ancho, u' ');
}

void Funciones::DividirRuta(const QString &ruta, QString *carpeta, QString *nombre, QString *extension) const
{
    // Either separator counts, so "C:\datos\a.b.txt" gives "C:\datos\", "a.b" and "txt". With no
    // separator, barra is -1, so the folder is empty and the whole text is the file name.
    const qsizetype barra = qMax(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    const QString archivo = ruta.mid(barra + 1);
    const qsizetype punto = archivo.lastIndexOf(u'.');
    if (carpeta)
        *carpeta = ruta.left(barra + 1);
    if (nombre)
        *nombre = punto < 0 ? archivo : archivo.left(punto);
    if (extension)
        *extension = punto < 0 ? QString() : archivo.mid(punto + 1);
}

int Funciones::ContarPalabras(const QString &texto) const
{
    // Runs of whitespace count as one break and empty parts are skipped, so a blank text counts as
    // 0.
    return int(texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

QString Funciones::QuitarCaracteres(const QString &texto, const QString &c1, const QString &c2,
                                    const QString &c3) const
{
    QString t = texto;
    // Each text is removed whole and with case, in the order c1, c2, c3.
    for (const QString *c : {&c1, &c2, &c3})
        if (!c->isEmpty())
            t.remove(*c);
    return t;
}

QString Funciones::Reemplazar(const QString &texto, const QString &buscado, const QString &nuevo) const
{
    return vb::Replace(texto, buscado, nuevo);
}

QString Funciones::ReemplazarTexto(const QString &texto, const QString &buscado, const QString &nuevo) const
{
    return vb::Replace(texto, buscado, nuevo, 1, -1, vb::vbTextCompare);
}

QString Funciones::RutaConBarra(const QString &carpeta) const
{
    const QString t = vb::sinSeparadorFinal(carpeta.trimmed());
    // After the trailing separator is removed, a bare root is returned alone so that it does not
    // become "//".
    return t == QStringLiteral("/") ? t : t + u'/';
}

QString Funciones::LimpiarCampoFijo(const QString &campo) const
{
    QString t = campo;
    // For example, "AB", a blank, character 255, NUL, "CD" is cut at the NUL. The 255 and then the
    // blank are removed, giving "AB". Leading blanks stay.
    const qsizetype nul = t.indexOf(QChar(u'\0'));
    if (nul >= 0)
        t.truncate(nul);
    qsizetype n = t.size();
    while (n > 0 && (t[n - 1] == u' ' || t[n - 1] == QChar(0xFF)))
        --n;
    return t.left(n);
}

QString Funciones::NormalizarTexto(const QString &texto) const
{
    QString t;
    // Control characters become blanks before simplified(). So "A", code 1, "B" gives "A B" rather
    // than "AB".
    for (const QChar c : texto)
        t.append(c.category() == QChar::Other_Control ? u' ' : c);
    return t.simplified();
}

QString Funciones::ConvertirTexto(const QString &texto) const
{
    return vb::fromWindows1252(vb::toWindows1252(texto));
}

bool Funciones::EsArrayDeControles(const QWidget *control) const
{
    return IndiceDeControl(control) >= 0;
}

bool Funciones::EstaEnLista(const QVariant &valor, const QStringList &lista) const
{
    const QString v = vb::CStr(valor);
    for (const QString &t : lista)
        if (v.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Funciones::CodificarTexto(const QString &texto, QString *error) const
{
    return cifrarCredencial(texto, error);
}

QString Funciones::DecodificarTexto(const QString &texto, QString *error) const
{
    return descifrarCredencial(texto, error);
}

int Funciones::MostrarError(int numero, const QString &descripcion, const QString &rutina, int botones) const
{
    if (botones < 0)
        botones = ui::vbAbortRetryIgnore | ui::vbCritical;
    const QString texto = QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2").arg(numero).arg(descripcion);
    // Only Retry and Ignore have answers of their own. Any other result of ui::MsgBox gives
    // kAbortar, so boxes with other buttons always return kAbortar.
    switch (ui::MsgBox(texto, botones, rutina)) {
    case ui::vbRetry:
        return kReintentar;
    case ui::vbIgnore:
        return kIgnorar;
    default:
        return kAbortar;
    }
}

bool Funciones::ElegirFecha(QString &fecha) const
{
    bool ok = false;
    // A text that is not a date hands a null QDate to the picker. `fecha` is written only after
    // the picker is accepted.
    QDate d = vb::CDate(fecha, &ok).date();
    if (!ok)
        d = QDate();
    if (!ui::elegirFecha(d))
        return false;
    fecha = vb::Format(d, QStringLiteral("Short Date"));
    return true;
}

} // namespace maker
