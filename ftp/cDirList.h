#pragma once

#include <QList>
#include <QString>

// One entry of a remote listing. Times are date values: days since 30/12/1899, local time.
class cDirItem {
public:
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    double CreationTime = 0;
    double LastAccessTime = 0;
    double LastWriteTime = 0;
    qint64 FileSize = 0;
    QString Filename;
};

// The entries of a listing in the order they were added. Names that differ only in letter case
// are all kept (a server may hold both); a look-up by name finds the first of them.
class cDirList {
public:
    void Add(qint32 lAttrib, double dtCreationTime, double dtLastAccessTime, double dtLastWriteTime,
             qint64 lFileSize, const QString &sFilename);
    void Clear() { m_items.clear(); }
    // 1-based position; nullptr when out of range.
    const cDirItem *Item(int index) const;
    // By name, without regard to case; nullptr when no entry has it.
    const cDirItem *Item(const QString &key) const;
    qint32 Count() const { return qint32(m_items.size()); }

    QList<cDirItem>::const_iterator begin() const { return m_items.cbegin(); }
    QList<cDirItem>::const_iterator end() const { return m_items.cend(); }

private:
    QList<cDirItem> m_items;
};
