#pragma once

#include <QString>
#include <QWidget>

class QTableWidget;

namespace maker {

// The maker's data grid, as far as the suite's windows rely on it: the rows shown per page, the
// columns chosen by the operator and the inner grid "MsFlexGrid" whose column widths are kept
// in twips (15 per pixel).
class KQDBGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int PageSize READ PageSize WRITE setPageSize)
    Q_PROPERTY(QString CamposSel READ CamposSel WRITE setCamposSel)

public:
    explicit KQDBGrid(QWidget *parent = nullptr);

    int PageSize() const { return m_pageSize; }
    void setPageSize(int filas) { m_pageSize = filas; }
    QString CamposSel() const { return m_camposSel; }
    void setCamposSel(const QString &campos) { m_camposSel = campos; }

    QTableWidget *MsFlexGrid() const { return m_grilla; }
    int Cols() const;
    void setCols(int columnas);
    int ColWidth(int columna) const;
    void setColWidth(int columna, int twips);

private:
    int m_pageSize = 0;
    QString m_camposSel;
    QTableWidget *m_grilla = nullptr;
};

} // namespace maker
