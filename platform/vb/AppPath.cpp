#include "platform/vb/AppPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
        const QDir dir(actual.isEmpty() ? QStringLiteral(".") : actual);
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                if (entry == part)
                    break;
            }
        }
        if (found.isEmpty())
            return exact;
        actual = unir(actual, found);
    }
    return actual;
}

} // namespace vb
