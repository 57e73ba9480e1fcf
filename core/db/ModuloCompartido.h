#pragma once

#include "core/db/DB_Dll.h"
#include "platform/maker/Reporte.h"
#include "platform/vb/Importe.h"

#include <QString>

// The program-wide values of the suite, in one place. Each database object is created on first
// use of the program and lives until it ends; none is closed explicitly.

extern DB_Dll &gDll;              // the main connection
extern DB_Dll &gDllConsultas;     // second connection of the list lookup window
extern DB_Dll &gDllRemota;        // central remote database or a point of sale
extern DB_Dll &gDllEstadisticas;  // statistics database on the main server

// The report object of the program: its runs read on gDll's connection.
extern maker::Reporte &gReporte;

extern QString UsuarioActual;       // application user of the current login
extern QString ClaveActual;         // that user's password as entered (never logged or shown)
extern QString IdentidadEquipo;
extern bool EsAdministrador;
extern QString CajaActual;          // @Caja of the module command line; "1" when the key is absent, empty at start
extern QString ParametroAdicional;
extern QString CadenaConexionReportes;
extern qint16 TimeOutComandos;      // seconds; set at start-up
extern QString TablaConfiguracion;
extern bool SSConfidencialidad;
extern bool StockEnConsultas;
extern QString CantidadDecimales;
// Back and text colour of the entry box that has the focus (stored form 0x00BBGGRR); white
// and black until the configuration is loaded.
extern qint32 ColorFondoFoco;
extern qint32 ColorLetraFoco;
extern bool UtilizarFechaDia;
extern QString TextoTituloClientes;
extern QString TextoTituloProveedores;
extern bool ExigeClaveConsultaLike;
extern qint16 EstiloActual;        // colour style the window styling read last; 0 before
// The report file that the cheque window's "Mensaje" item had the report written to.
extern QString ArchivoReporteMail;

// Values of the start: the module command line and the workstation.
extern QString ParametroMenu;
extern double FlatToolbars;         // "FlatToolbars" of the workstation's settings section

// The company's settings copied from TA_CONFIGURACION at start-up (CargarConfiguracion).
extern QString ArchivoTareasDoc;
extern bool ConsultaLikeActiva;
extern bool UsaVariasMonedas;
extern bool UsaProforma;
extern bool UsaCentroCosto;
extern bool StockEnKilos;
extern QString UnidadNegocioUsuario;
extern QString ClasesUsuario;
extern QString UnidadMedidaM3;
extern QString UnidadMedidaBL;
extern QString UnidadMedidaKG;
extern qint16 PeriodoActual;
extern bool RazonSocialPorUnidad;
extern bool ValidaCodigoBarra;
extern bool UsaOrdenTrabajo;
extern bool VentaModificaPrecio;
extern bool CompraModificaPrecio;
extern bool EsMaderera;
extern QString MadTiras;
extern QString MadP2;
extern QString MadML;
extern QString MadM2;
extern QString MadHojas;
extern QString MadMLP2;
extern QString MadM2P2;
extern QString MadMLM2;
extern QString CuentaCentroDistribucion;
extern vb::Importe DescuentoMaximo;
extern vb::Importe DescuentoMaximoProforma;
extern bool PideClaveStockNegativo;
extern bool PideClaveMarkUpBase;
extern bool PideClaveLimiteCredito;
extern bool BloqueoActivo;
extern bool LoteAutomaticoIngreso;
extern bool LoteAutomaticoIngresoOP;
// Scale barcodes: the layout pattern (one of the article search's 18, any case; empty decodes
// nothing) and the decimals of their counts and amounts ("0" to "4"; empty reads as 0).
extern QString PatronBalanza;
extern QString DecimalesBalanza;
extern QString TopPorDefecto;

// Oracle form of a statement when the main connection is an Oracle one (row limit of a
// SELECT *, LEN); the statement unchanged otherwise.
QString AdaptaSQLOracle(const QString &sentencia);

// Database login and password of a company database. The suite uses the database name for both;
// the settings file may give others (section "BaseDeDatos", keys "LoginBase" and "ClaveBase",
// the password sealed as stored credentials are). A configured password that cannot be opened
// gives an empty text and *error says why, so the caller can tell it instead of trying a login
// that must fail; *error is empty otherwise.
QString LoginBaseDatos(const QString &dbName);
QString ClaveBaseDatos(const QString &dbName, QString *error = nullptr);

// The central remote database (its keys live in the statistics database): the password used when
// its stored key is blank (settings file, section "BaseDeDatos", sealed key "ClaveCentral"; the
// suite's word "ORBENTULAMOK" when missing), and the host names written back when the server
// keys are blank ("ServidorCentral", "ServidorCentralAlterno"; "CENTRAL", "CENTRAL2" when missing).
QString ClaveBaseCentral(QString *error = nullptr);
QString ServidorCentral(bool alterno);

// Every value above back to its initial state and fresh database objects (tests).
void reiniciarModuloCompartido();
