#include "platform/maker/Profile.h"

#include "platform/vb/AppPath.h"
#include "platform/vb/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>

namespace maker {

namespace {

// The file's text encoding, told by its byte-order mark as the profile functions tell it.
enum class Codificacion { Ansi, Utf8, Utf16LE };

// One line of the file as stored, without its line end (both in the file's encoding).
struct Linea {
    QByteArray bytes;
    QByteArray fin; // CR LF, LF, CR, or empty on the last line
};

struct Archivo {
    Codificacion codificacion = Codificacion::Ansi;
    QByteArray bom;
    QList<Linea> lineas;
};

int anchoUnidad(Codificacion c)
{
    return c == Codificacion::Utf16LE ? 2 : 1;
}

// The code unit at byte `i`; a lone trailing byte of a UTF-16 file counts as its own unit.
char16_t unidad(const QByteArray &data, qsizetype i, int ancho)
{
    const auto b = static_cast<unsigned char>(data[i]);
    if (ancho == 1 || i + 1 >= data.size())
        return b;
    return char16_t(b | (static_cast<unsigned char>(data[i + 1]) << 8));
}

Archivo leerArchivo(const QByteArray &data)
{
    Archivo a;
    if (data.startsWith("\xEF\xBB\xBF")) {
        a.codificacion = Codificacion::Utf8;
        a.bom = data.left(3);
    } else if (data.startsWith("\xFF\xFE")) {
        a.codificacion = Codificacion::Utf16LE;
        a.bom = data.left(2);
    }
    const int ancho = anchoUnidad(a.codificacion);
    const qsizetype n = data.size();
    qsizetype inicio = a.bom.size();
    while (inicio < n) {
        qsizetype i = inicio;
        while (i < n && unidad(data, i, ancho) != u'\n' && unidad(data, i, ancho) != u'\r')
            i += ancho;
        Linea l{data.mid(inicio, i - inicio), {}};
        if (i < n) {
            qsizetype finLinea = i + ancho;
            if (unidad(data, i, ancho) == u'\r' && finLinea < n && unidad(data, finLinea, ancho) == u'\n')
                finLinea += ancho;
            l.fin = data.mid(i, finLinea - i);
            i = finLinea;
        }
        a.lineas.append(l);
        inicio = i;
    }
    return a;
}

QString decodificar(const QByteArray &bytes, Codificacion c)
{
    switch (c) {
    case Codificacion::Utf8:
        return QString::fromUtf8(bytes);
    case Codificacion::Utf16LE: {
        QString s;
        s.reserve(bytes.size() / 2);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            s.append(QChar(unidad(bytes, i, 2)));
        return s;
    }
    case Codificacion::Ansi:
        break;
    }
    return vb::fromWindows1252(bytes);
}

QByteArray codificar(const QString &texto, Codificacion c)
{
    switch (c) {
    case Codificacion::Utf8:
        return texto.toUtf8();
    case Codificacion::Utf16LE: {
        QByteArray b;
        b.reserve(texto.size() * 2);
        for (const QChar ch : texto) {
            b.append(char(ch.unicode() & 0xFF));
            b.append(char(ch.unicode() >> 8));
        }
        return b;
    }
    case Codificacion::Ansi:
        break;
    }
    return vb::toWindows1252(texto);
}

// Section name of a "[name]" line, or a null string for any other line. A "[" line without a
// closing "]" is no section.
QString seccionDe(const QString &linea)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype cierre = t.lastIndexOf(u']');
    if (cierre <= 0)
        return QString();
    const QString nombre = t.mid(1, cierre - 1).trimmed();
    return nombre.isNull() ? QStringLiteral("") : nombre;
}

// Key of a "key=value" line; a line without "=" holds no key. A leading ";" is part of the key,
// as the profile functions know no comments.
bool claveDe(const QString &linea, QString *clave, QString *valor)
{
    const QString t = linea.trimmed();
    const qsizetype igual = t.indexOf(u'=');
    if (igual < 0)
        return false;
    *clave = t.left(igual).trimmed();
    *valor = t.mid(igual + 1).trimmed();
    return true;
}

// Names compare without regard to case; an empty name in the file ("[]", "=x") never matches.
bool mismo(const QString &enArchivo, const QString &buscado)
{
    return !enArchivo.isEmpty() && enArchivo.compare(buscado, Qt::CaseInsensitive) == 0;
}

QString resolver(const QString &file)
{
    if (QFileInfo::exists(file))
        return file;
    const QFileInfo info(file);
    return vb::findFileNoCase(info.path(), info.fileName());
}

// The value as the caller's buffer receives it: it ends at a NUL, then one pair of enclosing
// quotes goes.
QString valorLeido(QString v)
{
    const qsizetype nul = v.indexOf(QChar(u'\0'));
    if (nul >= 0)
        v.truncate(nul);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

QString cortar(const QString &v, int maxChars)
{
    if (maxChars <= 0)
        return QString();
    return v.left(maxChars - 1);
}

} // namespace

QString getProfileString(const QString &file, const QString &section, const QString &key, const QString &def,
                         int maxChars)
{
    // Compiled once: the start-up alone reads a dozen values.
    static const QRegularExpression blancosFinales(QStringLiteral("\\s+$"));
    QFile f(resolver(file));
    const QString porDefecto = cortar(QString(def).remove(blancosFinales), maxChars);
    if (!f.open(QIODevice::ReadOnly))
        return porDefecto;
    const Archivo archivo = leerArchivo(f.readAll());
    const QString seccion = section.trimmed();
    const QString buscada = key.trimmed();
    bool dentro = false;
    for (const Linea &l : archivo.lineas) {
        const QString texto = decodificar(l.bytes, archivo.codificacion);
        const QString s = seccionDe(texto);
        if (!s.isNull()) {
            // Only the first section of the name counts.
            if (dentro)
                break;
            dentro = mismo(s, seccion);
            continue;
        }
        QString clave, valor;
        if (dentro && claveDe(texto, &clave, &valor) && mismo(clave, buscada))
            return cortar(valorLeido(valor), maxChars);
    }
    return porDefecto;
}

QStringList profileLines(const QString &file)
{
    QFile f(resolver(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const Archivo archivo = leerArchivo(f.readAll());
    QStringList lineas;
    lineas.reserve(archivo.lineas.size());
    for (const Linea &l : archivo.lineas)
        lineas.append(decodificar(l.bytes, archivo.codificacion));
    return lineas;
}

bool writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    // A line break, or a "]" / "=" in a name, would write other sections or keys than the one asked;
    // an empty name could never be read back.
    const auto partido = [](const QString &t) { return t.contains(u'\r') || t.contains(u'\n'); };
    if (partido(section) || partido(key) || partido(value) || section.contains(u']') || key.contains(u'=')
        || key.trimmed().isEmpty() || section.trimmed().isEmpty())
        return false;
    const QString ruta = resolver(file);
    QByteArray data;
    {
        QFile f(ruta);
        if (f.exists() && !f.open(QIODevice::ReadOnly))
            return false;
        if (f.isOpen())
            data = f.readAll();
    }
    Archivo archivo = leerArchivo(data);
    QList<Linea> &lineas = archivo.lineas;
    const auto cod = [&archivo](const QString &t) { return codificar(t, archivo.codificacion); };
    const QString seccion = section.trimmed();
    const QString buscada = key.trimmed();

    qsizetype cabecera = -1;    // header of the first matching section
    qsizetype ultimaClave = -1; // its last key line, where a new key goes
    bool escrito = false;
    for (qsizetype i = 0; i < lineas.size() && !escrito; ++i) {
        const QString texto = decodificar(lineas[i].bytes, archivo.codificacion);
        const QString s = seccionDe(texto);
        if (!s.isNull()) {
            if (cabecera >= 0)
                break;
            if (mismo(s, seccion))
                cabecera = ultimaClave = i;
            continue;
        }
        QString clave, valor;
        if (cabecera >= 0 && claveDe(texto, &clave, &valor)) {
            if (mismo(clave, buscada)) {
                lineas[i].bytes = cod(clave + u'=' + value);
                escrito = true;
            } else {
                ultimaClave = i;
            }
        }
    }

    const QByteArray crlf = cod(QStringLiteral("\r\n"));
    if (!escrito) {
        const Linea nueva{cod(buscada + u'=' + value), crlf};
        if (cabecera >= 0) {
            Linea &anterior = lineas[ultimaClave];
            if (anterior.fin.isEmpty())
                anterior.fin = crlf;
            lineas.insert(ultimaClave + 1, nueva);
        } else {
            if (!lineas.isEmpty() && lineas.last().fin.isEmpty())
                lineas.last().fin = crlf;
            lineas.append(Linea{cod(u'[' + seccion + u']'), crlf});
            lineas.append(nueva);
        }
    }

    QByteArray salida = archivo.bom;
    salida.reserve(data.size() + 2 * (section.size() + key.size() + value.size()) + 16);
    for (const Linea &l : lineas) {
        // A UTF-16 file whose last line ends in a lone byte: the byte, which no read takes, is
        // dropped, or everything written after it would be off by one byte.
        // A lone CR or LF byte there ends the line as a whole line end.
        const bool utf16 = archivo.codificacion == Codificacion::Utf16LE;
        salida += utf16 && l.bytes.size() % 2 != 0 ? l.bytes.chopped(1) : l.bytes;
        salida += utf16 && l.fin.size() % 2 != 0 ? crlf : l.fin;
    }

    QSaveFile out(ruta);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(salida);
    return out.commit();
}

} // namespace maker
