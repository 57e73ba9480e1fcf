#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The modal tree lookup window: the rows of a lookup as a tree of codes (families by their
// computed parent, any other table by the longest code prefix), with check boxes that copy
// down to the descendants.
class Lib_FrmCons3Tree : public QDialog
{
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget *parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    QString Sql;
    QString CampoDevuelto;
    QStringList CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    QString ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    QStringList Valores;
    QStringList Cantidades;
    bool UsaCantidades = false;

    void ArmarTreeVFamilias();
    void Form_Load();

    QTreeWidget *arbol() const { return TreeV; }
    QComboBox *cajaBusqueda() const { return CmbSearch; }
    // The node of a key ("A" + code), or nullptr.
    QTreeWidgetItem *nodo(const QString &clave) const;

    void CmdAceptar_Click();
    void cmdCancelar_Click();
    void CmdNueva_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The family tree, or the automatic tree of any other statement (ArmarTreeVAutomatico).
    void armar(bool familias);
    QTreeWidgetItem *agregarNodo(QTreeWidgetItem *padre, const QString &clave, const QString &texto);
    void limpiarArbol();
    void CmbSearch_Change();
    void busquedaF5();
    void TreeV_NodeCheck(QTreeWidgetItem *nodo);
    QString valorDeTabla(const QString &tabla, const QString &campo, const QString &codigo,
                         bool *encontrado);

    bool m_cargada = false;
    bool m_propagando = false;
    QTreeWidget *TreeV = nullptr;
    QComboBox *CmbSearch = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *CmdNueva = nullptr;
    QLabel *lblFieldName = nullptr;
};
