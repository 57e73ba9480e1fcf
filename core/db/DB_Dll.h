#pragma once

#include "core/util/RegistraError.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

namespace ado {
class Connection;
class Recordset;
}
namespace maker {
class DialogoComun;
}

// The suite's database object: one connection (gCnn) with the parameters it was opened from, and
// every operation the suite runs on a database through it. Callers set the public members and
// then ask the object to open the connection.
class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll &) = delete;
    DB_Dll &operator=(const DB_Dll &) = delete;
    DB_Dll(DB_Dll &&) noexcept;
    DB_Dll &operator=(DB_Dll &&) noexcept;

    // ---- Public members ----
    maker::DialogoComun &CmdDlg();          // created on first use
    bool gOpenFlag = false;
    QVariant gIgnoraPassWord;
    ado::Connection &gCnn();                // created on first use
    ado::Recordset &glrcs();                // kept for the suite's modules
    QVariant gCursorLocation;
    QString gProveedor;
    QString gDsn;
    QString gServidor;                      // a "#" anywhere selects Oracle
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    bool ParametrosSQL = false;
    qint16 gKQTimeOut = 0;
    // The connection-error message names the main object's server and user; an object that
    // tests a connection apart from it (the connection window's registration) names its own.
    bool NombraPropiosEnError = false;

    // ---- Interface ----
    // Highest / lowest value of a column, as a number (BuscaMaximo with Tipo 7: as stored);
    // BuscaMaximo may extend *Condicion (article codes). Nothing is shown: a failing query gives
    // an invalid QVariant and leaves its error in the error list of gCnn.
    QVariant BuscaMaximo(const QString &QueTabla, const QString &QueCampo,
                         const QVariant &Tipo = QVariant(), QVariant *Condicion = nullptr);
    QVariant BuscaMinimo(const QString &QueTabla, const QString &QueCampo,
                         const QVariant &Tipo = QVariant(), const QVariant *Condicion = nullptr);

    void OpenServerADODB(bool PideParametrosSQL, qint32 lCursor, const QString &ConnString,
                         bool ValidaAdmin, bool MuestraError);
    void OpenLocalADODB(const QString &ConnString, const QString &CadenaID,
                        const QString &CadenaPWD);

    // Tipodato: 8 text, 7 date, 3/4/5 number, anything else the value as written.
    bool ExisteEnTablaST(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                         ado::Recordset *LRCS = nullptr, const QVariant &Tipodato = QVariant(),
                         const QString &Condicion = QString(), bool SoloLectura = true);
    bool ExisteEnTabla(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                       ado::Recordset *LRCS = nullptr, const QVariant &Tipodato = QVariant(),
                       const QString &Condicion = QString(), bool SoloLectura = true);
    // The text of CampoDevuelto in the first matching row; "" when none; an invalid QVariant
    // (Empty) when the connection could not be ensured.
    QVariant DatosTabla(const QString &Tabla, const QString &ValorBuscado,
                        const QString &CampoDevuelto, const QString &Campo,
                        const QVariant &Tipodato = 8, const QString &Condicion = QString(),
                        bool UsaTrim = false, bool IgnoraError = false);

    // ADO field-type tests; Qtype is a type code as a number or as text.
    bool adodate(const QVariant &Qtype) const;
    QString ADOComilla(const QVariant &Qtype) const;
    bool ADOText(const QVariant &Qtype) const;
    bool ADONumeric(const QVariant &Qtype) const;
    bool ADOCurrency(const QVariant &Qtype) const;
    bool ADOBoolean(const QVariant &Qtype) const;

    void CierraRecordset(ado::Recordset &LrcsTemp);

    void QConsulta(const QString &TB, const QString &Rsp, const QString &Cl1, const QString &Cl2,
                   const QString &CmpDisplay, const QString &SQLWHERE);
    void QGridConsulta(const QString &Sentencia, const QString &CampoDevuelto1,
                       const QString &gCnnString, const QString &CampoDevuelto2,
                       const QString &CampoDevuelto3);

    QString stSTF(QString &rsName, bool rnPart);
    QString AddBrackets(const QString &rObjName) const;
    QString StripConnect(const QString &rsTblName) const;
    QString StripBrackets(const QString &rsObjName) const;
    QString StripOwner(QString &rsTblName) const;
    QString StripFileName(const QString &rsFileName) const;

    // Runs a statement; SentenciaSQL comes back rewritten. Errors are not raised: the caller reads
    // the error list of gCnn afterwards. When LRCS is given it receives the statement's result.
    void EjecutaConsultaSQL(QString &SentenciaSQL, qint32 &RecordsAffected,
                            ado::Recordset *LRCS = nullptr);
    void EjecutaConsultaSQL(const QString &SentenciaSQL, qint32 RecordsAffected = 0,
                            ado::Recordset *LRCS = nullptr);
    void EjecutaConsultaRSQL(QString &SentenciaSQL, qint32 &RecordsAffected,
                             ado::Recordset *LRCS = nullptr);
    // Opens LRCS on the query (through the confidential views); after a failure LRCS is closed.
    void AbrirRecordset(QString &SentenciaSQL, ado::Recordset &LRCS,
                        ado::Connection *Conexionactiva = nullptr, qint32 CursorType = 0,
                        qint32 LockType = 1, qint32 Options = -1, bool ConvOracle = false);
    void AbrirRecordset(const QString &SentenciaSQL, ado::Recordset &LRCS,
                        ado::Connection *Conexionactiva = nullptr, qint32 CursorType = 0,
                        qint32 LockType = 1, qint32 Options = -1, bool ConvOracle = false);

    QString ORACLE_Dicc(const QString &Valor);

    QVariant BuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo,
                               const QVariant &Tipo = QVariant(),
                               const QString &Condicion = QString());

    QString pJETOLEDB40() const { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    QString pJETOLEDB35() const { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    QString pSQLOLEDB() const { return QStringLiteral("SQLOLEDB"); }

    // SQL literal: Tipo "@" number (always "." as decimal mark), "'" text or date between
    // apostrophes (apostrophes doubled; dates through FechaSQL), anything else the value's text.
    // A Null gives NULL (0 for "@").
    QVariant SQLValue2(const QVariant &Valor, const QString &Tipo) const;
    QVariant SQLValue(const QVariant &Valor, const QString &Tipo) const;
    // The engine's unambiguous date literal, quotes included: SQL Server 'yyyymmdd',
    // SQLite 'yyyy-mm-dd', Oracle TO_DATE(...). With a time part when the value has one.
    QString FechaSQL(const QDate &fecha) const;
    QString FechaSQL(const QDateTime &momento) const;

    void AddField(const QString &Tabla, const QString &Campo, const QString &Tipo,
                  bool PermiteNulos, const QVariant &ValorDefault = QVariant());
    bool ExisteTablaDB(const QString &Tabla);
    bool ExisteCampoDB(const QString &Tabla, const QString &Campo);
    bool VerCampoDB(const QString &Tabla, const QString &Campo, bool Agregar,
                    const QString &Tipo, bool PermiteNulos, const QVariant &ValorDefault = QVariant());

    QString SS_TSinonimos(const QString &Sql) const;

    QVariant ArchivoErrores() const { return gLogErr; }
    void setArchivoErrores(const QVariant &valor) { gLogErr = valor.toString(); }

    int TratamientoErrores(const ErrorInfo &CodErr, int Botones = BotonesErrorPorDefecto,
                           const QString &Rutina = QString());

    bool AsegurarConexion();
    bool ReintentaConectar();

private:
    enum class Motor { SqlServer, Oracle, SQLite, Access };
    Motor motor() const;
    bool conexionOracle();
    QString aDialecto(const QString &sentencia) const;
    QString reglasDeSentencia(const QString &sentencia) const;
    bool ejecutar(const QString &sentencia, qint32 &RecordsAffected, ado::Recordset *LRCS);

    QString FiltraSentenciaOracle(QString &sentencia);
    bool EjecutaScriptOracle(QString &script, qint32 &RecordsAffected);

    bool MostrarReconexion(qint16 intentos, const QString &rutina);
    // The operator chooses between trying again and closing the program.
    void preguntarConexionPerdida();
    // A failed batch is rolled back; the errors left are those of the statement that failed.
    static void deshacerConservandoErrores(ado::Connection &cnn);
    qint32 ManejarErrorConexion(qint32 numero, qint16 &intentos, const QString &rutina);

    QString construirCadenaServidor() const;
    bool pedirParametros();
    bool verificarAdministrador(bool MuestraError);
    // Whether the lookup's statement yields a row; convertir: this instance's connection with
    // the Oracle and engine dialects, else the main instance's connection.
    bool existeFila(const QString &sentencia, ado::Recordset *LRCS, bool SoloLectura, bool convertir);
    enum class Decision { Repetir, Seguir, Terminar };
    Decision manejarErrorTabla(const ErrorInfo &err, int &contador, const ado::Connection &cnn);
    Decision dialogoError(const ErrorInfo &err, const QString &rutina);

    std::unique_ptr<maker::DialogoComun> mCmdDlg;
    std::unique_ptr<ado::Connection> mCnn;
    std::unique_ptr<ado::Recordset> mLrcs;
    qint16 mIntentosAbrirRecordset = 0;
    qint16 mIntentosAsegurarConexion = 0;
    bool mPreguntaEnPantalla = false;
};

// Statements of the table lookups and code searches, as the database object composes them.
QString SentenciaExisteEnTablaST(const DB_Dll &db, const QString &Tabla, const QString &ValorBuscado,
                                 const QString &Campo, const QVariant &Tipodato, const QString &Condicion);
QString SentenciaExisteEnTabla(const DB_Dll &db, const QString &Tabla, const QString &ValorBuscado,
                               const QString &Campo, const QVariant &Tipodato, const QString &Condicion);
QString SentenciaDatosTabla(const DB_Dll &db, const QString &Tabla, const QString &ValorBuscado,
                            const QString &Campo, const QVariant &Tipodato, const QString &Condicion,
                            bool UsaTrim);
QString SentenciaBuscaMaximo(const QString &QueTabla, const QString &QueCampo, const QVariant *Condicion);
QString SentenciaBuscaMinimo(const QString &QueTabla, const QString &QueCampo, const QVariant *Condicion);
QString SentenciaBuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const QString &Condicion);
