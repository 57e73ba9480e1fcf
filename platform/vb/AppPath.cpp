#include "platform/vb/AppPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace vb {

namespace {

QString unir(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

// The names in a folder that equal part without regard to case: the exact one alone when it is
// there. Read straight from the folder, unsorted and without a look at each entry, as files such
// as the settings file are looked for on every read.
QStringList nombresParecidos(const QString &folder, const QString &part)
{
    QStringList parecidos;
    DIR *carpeta = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!carpeta)
        return parecidos;
    while (const dirent *entrada = ::readdir(carpeta)) {
        const QString nombre = QFile::decodeName(entrada->d_name);
        if (nombre.compare(part, Qt::CaseInsensitive) != 0 || nombre == QLatin1String(".")
            || nombre == QLatin1String(".."))
            continue;
        if (nombre == part) {
            parecidos = QStringList{nombre};
            break;
        }
        parecidos << nombre;
    }
    ::closedir(carpeta);
    return parecidos;
}

} // namespace

QString sinSeparadorFinal(QString path)
{
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

QString appPath()
{
    const QString env = qEnvironmentVariable("VALDRIX_APPDIR");
    if (!env.isEmpty())
        return sinSeparadorFinal(env);
    if (QCoreApplication::instance())
        return sinSeparadorFinal(QCoreApplication::applicationDirPath());
    return sinSeparadorFinal(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2));
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    const QString exact = unir(folder, name);
    if (QFileInfo::exists(exact))
        return exact;

    QString actual = folder;
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList parecidos = nombresParecidos(actual, part);
        QString found = parecidos.size() == 1 ? parecidos.first() : QString();
        // Several spellings of one name: the last in the folder's sorted listing, as always.
        if (parecidos.size() > 1) {
            const QDir dir(actual.isEmpty() ? QStringLiteral(".") : actual);
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries)
                if (entry.compare(part, Qt::CaseInsensitive) == 0)
                    found = entry;
        }
        if (found.isEmpty())
            return exact;
        actual = unir(actual, found);
    }
    return actual;
}

} // namespace vb
