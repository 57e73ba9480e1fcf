/*
 * Turns an attribute bit mask, three times, a size and a name into a cDirItem, and keeps the
 * entries in insertion order for look-up.
 */
#include "ftp/cDirList.h"

void cDirList::Add(qint32 lAttrib, double dtCreationTime, double dtLastAccessTime, double dtLastWriteTime,
                   qint64 lFileSize, const QString &sFilename)
{
    cDirItem i;
    i.ReadOnly = lAttrib & 0x1;
    i.Hidden = lAttrib & 0x2;
    i.System = lAttrib & 0x4;
    i.Directory = lAttrib & 0x10;
    i.Archive = lAttrib & 0x20;
    i.Normal = lAttrib & 0x80;
    i.Temporary = lAttrib & 0x100;
    i.Compressed = lAttrib & 0x800;
    i.Offline = lAttrib & 0x1000;
    i.CreationTime = dtCreationTime;
    i.LastAccessTime = dtLastAccessTime;
    i.LastWriteTime = dtLastWriteTime;
    i.FileSize = lFileSize;
    i.Filename = sFilename;
    m_items.append(i);
}

const cDirItem *cDirList::Item(int index) const
{
    if (index < 1 || index > m_items.size())
        return nullptr;
    // Position 1 is the first entry, index 0 of m_items.
    return &m_items[index - 1];
}

const cDirItem *cDirList::Item(const QString &key) const
{
    for (const cDirItem &i : m_items)
        if (i.Filename.compare(key, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}
