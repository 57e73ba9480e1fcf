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

// One line of the file as read, without its line end.
struct Linea {
    QByteArray bytes;
    QByteArray fin; // "\r\n", "\n", "\r" or empty on the last line
};

QList<Linea> partir(const QByteArray &data)
{
    QList<Linea> lineas;
    qsizetype inicio = 0;
    const qsizetype n = data.size();
    while (inicio < n) {
        qsizetype i = inicio;
        while (i < n && data[i] != '\n' && data[i] != '\r')
            ++i;
        Linea l{data.mid(inicio, i - inicio), {}};
        if (i < n) {
            if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
                l.fin = "\r\n";
            else
                l.fin = QByteArray(1, data[i]);
            i += l.fin.size();
        }
        lineas.append(l);
        inicio = i;
    }
    return lineas;
}

// Section name of a "[name]" line, or a null string for any other line.
QString seccionDe(const QString &linea)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype cierre = t.lastIndexOf(u']');
    const QString nombre = (cierre > 0 ? t.mid(1, cierre - 1) : t.mid(1)).trimmed();
    return nombre.isNull() ? QStringLiteral("") : nombre;
}

// Key of a "key=value" line; false for blank lines, comments and section lines.
bool claveDe(const QString &linea, QString *clave, QString *valor)
{
    const QString t = linea.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
        return false;
    const qsizetype igual = t.indexOf(u'=');
    *clave = (igual < 0 ? t : t.left(igual)).trimmed();
    *valor = igual < 0 ? QString() : t.mid(igual + 1).trimmed();
    return true;
}

bool mismo(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString resolver(const QString &file)
{
    if (QFileInfo::exists(file))
        return file;
    const QFileInfo info(file);
    return vb::findFileNoCase(info.path(), info.fileName());
}

QString quitarComillas(const QString &v)
{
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
    QFile f(resolver(file));
    const QString porDefecto = cortar(QString(def).remove(QRegularExpression(QStringLiteral("\\s+$"))), maxChars);
    if (!f.open(QIODevice::ReadOnly))
        return porDefecto;
    const QList<Linea> lineas = partir(f.readAll());
    const QString seccion = section.trimmed();
    const QString buscada = key.trimmed();
    bool dentro = false;
    for (const Linea &l : lineas) {
        const QString texto = vb::fromWindows1252(l.bytes);
        const QString s = seccionDe(texto);
        if (!s.isNull()) {
            dentro = mismo(s, seccion);
            continue;
        }
        QString clave, valor;
        if (dentro && claveDe(texto, &clave, &valor) && mismo(clave, buscada))
            return cortar(quitarComillas(valor), maxChars);
    }
    return porDefecto;
}

bool writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    // A line break, or a "]" / "=" in a name, would write other sections or keys than the one asked.
    const auto partido = [](const QString &t) { return t.contains(u'\r') || t.contains(u'\n'); };
    if (partido(section) || partido(key) || partido(value) || section.contains(u']') || key.contains(u'=')
        || key.trimmed().isEmpty())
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
    QList<Linea> lineas = partir(data);
    const QString seccion = section.trimmed();
    const QString buscada = key.trimmed();
    const QByteArray nueva = vb::toWindows1252(buscada + u'=' + value);

    qsizetype seccionEncontrada = -1; // header of the first matching section
    qsizetype ultimaClave = -1;       // its last key line, where a new key goes
    bool dentro = false;
    bool enPrimera = false;
    bool escrito = false;
    for (qsizetype i = 0; i < lineas.size() && !escrito; ++i) {
        const QString texto = vb::fromWindows1252(lineas[i].bytes);
        const QString s = seccionDe(texto);
        if (!s.isNull()) {
            dentro = mismo(s, seccion);
            enPrimera = dentro && seccionEncontrada < 0;
            if (enPrimera)
                seccionEncontrada = ultimaClave = i;
            continue;
        }
        QString clave, valor;
        if (dentro && claveDe(texto, &clave, &valor)) {
            if (mismo(clave, buscada)) {
                lineas[i].bytes = vb::toWindows1252(clave + u'=' + value);
                escrito = true;
            } else if (enPrimera) {
                ultimaClave = i;
            }
        }
    }

    if (!escrito) {
        if (seccionEncontrada >= 0) {
            Linea &anterior = lineas[ultimaClave];
            if (anterior.fin.isEmpty())
                anterior.fin = "\r\n";
            lineas.insert(ultimaClave + 1, Linea{nueva, "\r\n"});
        } else {
            if (!lineas.isEmpty() && lineas.last().fin.isEmpty())
                lineas.last().fin = "\r\n";
            lineas.append(Linea{vb::toWindows1252(u'[' + seccion + u']'), "\r\n"});
            lineas.append(Linea{nueva, "\r\n"});
        }
    }

    QByteArray salida;
    salida.reserve(data.size() + nueva.size() + section.size() + 8);
    for (const Linea &l : lineas)
        salida += l.bytes + l.fin;

    QSaveFile out(ruta);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(salida);
    return out.commit();
}

} // namespace maker
