/*
 * Reads and appends the connection list file. The reader decodes the whole file from Windows-1252
 * once and walks it with a cursor: each campo call returns one field, and each siguiente call
 * takes five fields as an entry. The writer checks every plain value, seals the password, then
 * appends one CR LF line. Both sides share one quoting rule: a value is quoted only when it holds
 * a comma, and it may never hold a double quote, because the reader ends a quoted field at the
 * next double quote.
 */
#include "startup/ListaBases.h"

#include "platform/maker/Funciones.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/ErrorArchivo.h"

#include <QFile>

namespace {

bool esServidorEmbebido(const QString &servidor)
{
    return servidor.trimmed().startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive);
}

bool esFinDeLinea(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The file has no escape: a double quote or a line break would end its field, and a character
// outside the code page would come back as "?". Such a value cannot be kept and is refused.
bool cabeEnLaLista(const QString &valor)
{
    if (valor.contains(u'"') || valor.contains(u'\r') || valor.contains(u'\n'))
        return false;
    return vb::fromWindows1252(vb::toWindows1252(valor)) == valor;
}

QString campoEscrito(const QString &valor)
{
    const QString v = valor.trimmed();
    // Trimmed before quoting because the reader keeps a quoted field's text exactly as written,
    // blanks included. Example: " a,b " is written as "a,b" with its quotes, and " ab " as ab.
    return v.contains(u',') ? u'"' + v + u'"' : v;
}

} // namespace

QString RutaListaBases()
{
    return vb::findFileNoCase(vb::appPath(), QStringLiteral("BASES.TXT"));
}

QString NombreEntradaBase(const QString &base, const QString &servidor)
{
    QString parteServidor = servidor.trimmed().toUpper();
    // Example: " ventas " with "srv1:1433" gives "VENTAS / SRV1", while "sqlite:/datos" keeps its
    // ":" and gives "VENTAS / SQLITE:/DATOS".
    if (!esServidorEmbebido(parteServidor) && parteServidor.contains(u':'))
        parteServidor = parteServidor.section(u':', 0, 0);
    return base.trimmed().toUpper() + QStringLiteral(" / ") + parteServidor;
}

QString ServidorSinPuerto(const QString &campo, QString *puerto, bool *tienePuerto)
{
    const int dosPuntos = int(campo.indexOf(u':'));
    // *puerto is written only when a port is found; otherwise the caller's value stays as it was.
    // Example: "srv1:1433" returns "srv1" and sets *puerto to "1433".
    if (dosPuntos < 0 || esServidorEmbebido(campo)) {
        if (tienePuerto)
            *tienePuerto = false;
        return campo;
    }
    if (puerto)
        *puerto = campo.mid(dosPuntos + 1);
    if (tienePuerto)
        *tienePuerto = true;
    return campo.left(dosPuntos);
}

LectorBases::LectorBases(const QByteArray &contenido) : m_texto(vb::fromWindows1252(contenido)) {}

bool LectorBases::fin() const
{
    for (int i = m_pos; i < m_texto.size(); ++i)
        if (!esFinDeLinea(m_texto.at(i)) && m_texto.at(i) != u' ' && m_texto.at(i) != u'\t')
            return false;
    return true;
}

QString LectorBases::campo()
{
    const int n = int(m_texto.size());
    for (;;) {
        while (m_pos < n && (m_texto.at(m_pos) == u' ' || m_texto.at(m_pos) == u'\t'))
            ++m_pos;
        // A line end met at the start of a line is an empty line and is skipped. In the middle of
        // a line, a line end right after a comma closes an empty field instead.
        if (m_inicioDeLinea && m_pos < n && esFinDeLinea(m_texto.at(m_pos))) {
            ++m_pos;
            continue;
        }
        break;
    }
    QString valor;
    // The quoted text is kept untrimmed up to the next double quote, which may lie on a later
    // line. Anything after the closing quote, up to the separator, is dropped. An unclosed quote
    // takes the rest of the text.
    if (m_pos < n && m_texto.at(m_pos) == u'"') {
        const int cierre = int(m_texto.indexOf(u'"', m_pos + 1));
        const int finCita = cierre < 0 ? n : cierre;
        valor = m_texto.mid(m_pos + 1, finCita - m_pos - 1);
        m_pos = cierre < 0 ? n : cierre + 1;
        while (m_pos < n && m_texto.at(m_pos) != u',' && !esFinDeLinea(m_texto.at(m_pos)))
            ++m_pos;
    } else {
        const int inicio = m_pos;
        while (m_pos < n && m_texto.at(m_pos) != u',' && !esFinDeLinea(m_texto.at(m_pos)))
            ++m_pos;
        valor = m_texto.mid(inicio, m_pos - inicio).trimmed();
    }
    // Consumes the separator. A comma keeps the cursor in the middle of a line, while CR LF, a
    // lone CR or a lone LF counts as one line end and marks a line start.
    m_inicioDeLinea = false;
    if (m_pos < n) {
        if (m_texto.at(m_pos) == u',') {
            ++m_pos;
        } else {
            if (m_texto.at(m_pos) == u'\r' && m_pos + 1 < n && m_texto.at(m_pos + 1) == u'\n')
                ++m_pos;
            ++m_pos;
            m_inicioDeLinea = true;
        }
    }
    return valor;
}

bool LectorBases::siguiente(EntradaBase &entrada, bool *incompleta)
{
    if (incompleta)
        *incompleta = false;
    if (fin())
        return false;
    QString campos[5];
    for (int i = 0; i < 5; ++i) {
        // The text ran out before the second to fifth field. Example: a last line "A,B,C" with CR
        // LF ends after the third field, so this sets *incompleta and leaves entrada unchanged.
        if (i > 0 && m_pos >= m_texto.size()) {
            if (incompleta)
                *incompleta = true;
            return false;
        }
        campos[i] = campo();
    }
    entrada = {campos[0], campos[1], campos[2], campos[3], campos[4]};
    return true;
}

bool RegistrarBase(const QString &ruta, const QString &nombre, const QString &base, const QString &usuario,
                   const QString &clave, const QString &servidor, QString *error)
{
    for (const QString &valor : {nombre, base, usuario, servidor}) {
        if (!cabeEnLaLista(valor)) {
            if (error)
                *error = QStringLiteral("el valor «%1» tiene comillas dobles, saltos de línea o caracteres que "
                                        "la lista de conexiones no puede guardar; corríjalo e intente de nuevo.")
                             .arg(valor);
            return false;
        }
    }
    QByteArray contenido;
    QFile archivo(ruta);
    if (archivo.exists()) {
        if (!archivo.open(QIODevice::ReadOnly)) {
            if (error)
                *error = archivo.errorString();
            return false;
        }
        contenido = archivo.readAll();
        archivo.close();
    }
    const QString texto = vb::fromWindows1252(contenido);
    // Blank text after the last CR LF means the file already ends on a line break. Example:
    // "A,B,C,D,E" with no final CR LF is not blank, so the new line gets a leading CR, which the
    // reader takes as a line end.
    const bool ultimaEnBlanco = texto.isEmpty() || texto.section(QStringLiteral("\r\n"), -1).trimmed().isEmpty();

    QString errorSello;
    const QString sellada = maker::Funciones().CodificarTexto(clave, &errorSello);
    if (!errorSello.isEmpty()) {
        if (error)
            *error = errorSello;
        return false;
    }
    QString linea = campoEscrito(nombre) + u',' + campoEscrito(base) + u',' + campoEscrito(usuario) + u','
        + sellada.trimmed() + u',' + campoEscrito(servidor) + QStringLiteral("\r\n");
    if (!ultimaEnBlanco)
        linea.prepend(u'\r');
    // The file was closed after reading and is reopened for appending, so existing entries are
    // never rewritten.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = vb::motivoErrorArchivo(archivo);
        return false;
    }
    const QByteArray bytes = vb::toWindows1252(linea);
    const bool escrito = vb::escribirTodo(archivo, bytes) && archivo.flush();
    if (!escrito && error)
        *error = vb::motivoErrorArchivo(archivo);
    return escrito;
}
