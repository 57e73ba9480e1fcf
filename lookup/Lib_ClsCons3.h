#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The lookup driver: builds the lookup statement of a table (from its mask, the caller's
// statement or the table's own columns) or takes a whole SELECT, shows the list or tree
// window modally and hands back the choice. One shared instance: gConsulta().
//
// Contract: the caller may set Checks, UsaCantidades, CampoDevuelto and add names to
// CmpsDevueltos, calls ConsultaSearch, then reads ValorDevuelto (empty: nothing chosen),
// Valores and Cantidades. After every lookup that showed a window CampoDevuelto is empty,
// Checks is false and the collection passed as CmpsDevueltos is empty.
class Lib_ClsCons3
{
public:
    Lib_ClsCons3();

    QVariant StkNivel1;
    QVariant StkNivel2;
    QVariant StkNivel3;
    QVariant StkNivel4;
    QString MuestraStock;
    QStringList CmpsDevueltos;
    QStringList Valores;
    QStringList Cantidades;
    bool Checks = false;
    QString ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;

    // Pick lists without a query. Opc: "1Texto" starts ticked, any other first character not.
    QString CheckOpciones(const QString &Titulo, const QStringList &CmpsDevueltos,
                          const QStringList &Opc);
    QString MenuOpciones(const QString &Titulo, const QStringList &Opc);

    // Sql: a table or view name, or any text containing SELECT. CampoBusqueda and Where are
    // rewritten in the caller's variables when given.
    void ConsultaSearch(QString Sql, QStringList *CmpsDevueltos = nullptr,
                        const QString &Clave = QString(), QString *CampoBusqueda = nullptr,
                        QString *Where = nullptr, const QString &SentenciaOpcional = QString(),
                        bool TreeView = false, const QString &ValoresDefault = QString());

    void GrabaConsultaDefault() {}

    QString ConsultaDesdeArchivo(const QString &Titulo, const QString &QueArchivo,
                                 const QString &Separador = QString());

    // The statement ConsultaSearch hands to its window; false when the lookup stops with
    // "Debe configurar la consulta para esta tabla" (the message is shown).
    bool ArmarSentenciaConsulta(QString &Sql, QString &CampoBusqueda, QString &Where,
                                const QString &SentenciaOpcional);

private:
    QString listaOpciones(const QString &Titulo, const QStringList &Opc, bool marcas);

    bool m_like = false;
};

// The shared lookup driver, created on first use.
Lib_ClsCons3 &gConsulta();
// Drops the shared driver so that the next use creates it again (tests).
void liberarConsulta();

// Appends the eleven default masks to the driver's masks file; false when it cannot be written.
bool GeneraMascarasConsultas();
