/*
 * Builds a throwaway test company: in its own temporary folder it makes a company database and a
 * statistics database with the schema code, fills the company one with a fixed set of sample rows,
 * and stores the users' passwords sealed the way the program stores them. Every write goes through
 * one helper that opens an existing SQLite file, runs a whole batch inside a single transaction
 * and closes it again, so no connection stays open between calls. The constructor needs its steps
 * in order: the folder, then both schemas, then the sample rows, then the password updates on
 * those rows, then the statistics row. The accessors derive every path and the "sqlite:" server
 * text from the folder and the company name, which is how the main connection is pointed at these
 * files. Any failure along the way throws std::runtime_error carrying the message SQLite or the
 * sealing code gave.
 */
#include "tests/support/EmpresaPrueba.h"

#include "platform/ado/SqlServerCollation.h"
#include "platform/maker/Credenciales.h"
#include "sql/Schema.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Customer and supplier codes are right-aligned in six characters, business units in four.
const char *const kDatos = R"SQL(
INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV, DOMICILIO) VALUES
  ('   1', 'Casa Central', 'Comercial del Plata S.A.', '30712345679', '0001', 'Av. Corrientes 1234, CABA'),
  ('   2', 'Sucursal Rosario', 'Comercial del Plata Rosario S.R.L.', '30712345680', '0002', 'Bv. Oroño 850, Rosario'),
  ('   3', 'Sucursal Córdoba', NULL, '', '0003', 'Av. Colón 455, Córdoba');

INSERT INTO TA_MONEDAS (CODIGO, Descripcion, Simbolo, Cotizacion) VALUES
  ('PES', 'Pesos', '$', 1), ('DOL', 'Dólares estadounidenses', 'U$S', 1050);

INSERT INTO TA_BANCOS (IDBANCO, DESCRIPCION, CLEARING) VALUES
  ('011', 'Banco de la Nación Argentina', 48), ('007', 'Banco de Galicia', 48),
  ('072', 'Banco Santander', 24), ('285', 'Banco Macro', 72);

INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, MedioDePago, TipoVista, IdBanco, NroCuentaBancaria, Moneda, UNegocio, Confidencial) VALUES
  ('1001', 'CAJA', 'Caja Pesos', 'EF', 'CA', NULL, NULL, 'PES', '   1', 0),
  ('1101', 'BNA', 'Banco Nación Cta. Cte.', 'CH', 'BC', '011', '0110-4455/21', 'PES', '   1', 0),
  ('1102', 'GAL', 'Banco Galicia Cta. Cte.', 'CH', 'BC', '007', '9750-3321/4', 'PES', '   1', 0),
  ('1103', 'SAN', 'Banco Santander Caja de Ahorro', 'DB', 'BC', '072', '072-558877/0', 'PES', '   2', 0),
  ('1199', NULL, 'Fondo Reservado Directorio', 'EF', 'CA', NULL, NULL, 'PES', '   1', 1),
  ('2101', NULL, 'Retenciones IIBB sufridas', 'RB', '', NULL, NULL, 'PES', '   1', 0),
  ('4101', NULL, 'Ventas', NULL, '', NULL, NULL, 'PES', '   1', 0),
  ('   101', NULL, 'O''Higgins', NULL, 'CL', NULL, NULL, 'PES', '   1', 0),
  ('   102', NULL, 'D''ANGELO', NULL, 'CL', NULL, NULL, 'PES', '   1', 0),
  ('   103', NULL, 'Ferretería El Tornillo', NULL, 'CL', NULL, NULL, 'PES', '   2', 0),
  ('   104', NULL, 'Muñoz y Cía.', NULL, 'CL', NULL, NULL, 'PES', '   2', 0),
  ('   105', NULL, 'Agropecuaria Los Álamos', NULL, 'CL', NULL, NULL, 'PES', '   3', 0),
  ('  2001', NULL, 'Papelera del Sur S.A.', NULL, 'PR', NULL, NULL, 'PES', '   1', 0),
  ('  2002', NULL, 'Transportes Rápido S.R.L.', NULL, 'PR', NULL, NULL, 'PES', '   1', 0);

INSERT INTO MA_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, NUMERO_DOCUMENTO, CONDIVA, DOMICILIO, LOCALIDAD, TELEFONO, EMAIL, IDVENDEDOR, UNegocio, Dada_De_Baja) VALUES
  ('   101', 'O''Higgins', 'Bernardo Riquelme', '30698765432', '30698765432', 1, 'O''Higgins 2150', 'CABA', '011 4780-1234', 'compras@ohiggins.com.ar', '1', '   1', 0),
  ('   102', 'D''ANGELO', 'Marta D''Angelo', '20234567893', '23456789', 1, 'San Martín 77', 'Rosario', '0341 421-5566', 'marta@dangelo.com.ar', '2', '   1', 0),
  ('   103', 'Ferretería El Tornillo', 'Julio Pérez', '30711122233', '30711122233', 1, 'Belgrano 310', 'Rosario', '0341 455-0101', NULL, '1', '   2', 0),
  ('   104', 'Muñoz y Cía.', 'Ana Muñoz', '27301234567', '30123456', 4, 'Mitre 99', 'Villa María', '0353 452-7788', NULL, NULL, '   2', 0),
  ('   105', 'Agropecuaria Los Álamos', 'Pedro Álamo', '30544332211', '30544332211', 1, 'Ruta 9 km 560', 'Oncativo', NULL, NULL, NULL, '   3', 1);

INSERT INTO MA_PROVEEDORES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, CONDIVA, LOCALIDAD) VALUES
  ('  2001', 'Papelera del Sur S.A.', 'Luis Gómez', '30600111222', 1, 'Avellaneda'),
  ('  2002', 'Transportes Rápido S.R.L.', 'Sofía Ruiz', '30600333444', 1, 'Rosario');

INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono, EMail, Cuenta) VALUES
  ('Bernardo Riquelme', 'O''Higgins 2150', 'CABA', '011 4780-1234', 'compras@ohiggins.com.ar', '   101');

INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, SISTEMA, Administrador, UNegocio, verproforma, clasepusa, IdVendedor, email_usuario) VALUES
  ('ADMIN', 'ADMINISTRACION', 'tz418vk', 1, '   1', 1, 'A,B', NULL, 'admin@comercialdelplata.com.ar'),
  ('OPERADOR', 'TESORERIA', 'BRIV', 0, '   2', 0, NULL, '1', NULL),
  ('VENDEDOR', 'VENTAS', 'GAVRON', 0, NULL, 1, NULL, '2', NULL);

INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES
  ('TESORERIA', 'T010', 'Consulta de Cheques', 'VALDRIX'),
  ('TESORERIA', 'T020', 'Conciliación Bancaria', 'CONCILIA');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES
  ('OPERADOR', 'tz418vk', 'T010'), ('OPERADOR', 'tz418vk', 'T020');

INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES
  ('CB', 'Recibo de Cobranza'), ('OPG', 'Orden de Pago'), ('FC', 'Factura');

INSERT INTO TA_DEPOSITO (IdDeposito, Descripcion, UNegocio, Confidencial) VALUES
  ('   1', 'Depósito Central', '   1', 0), ('   9', 'Depósito Reservado', '   1', 1);
INSERT INTO TA_FAMILIAS (IdFamilia, Descripcion, Confidencial) VALUES
  ('FER', 'Ferretería', 0), ('RES', 'Reservada', 1);
INSERT INTO TA_CAJAS (IDCajas, DESCRIPCION, CUENTA, UNegocio, Confidencial) VALUES
  ('1', 'Caja Principal', '1001', '   1', 0), ('9', 'Caja Directorio', '1199', '   1', 1);
INSERT INTO TA_TPV (CODIGO, DESCRIPCION, Server, Dbname, Usuario, UNegocio) VALUES
  ('0002', 'Punto de venta Rosario', 'SRVROS', 'ROSARIO', 'ROSARIO', '   2');

INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, PRECIO, SUSPENDIDO) VALUES
  ('TOR-0001', 'Tornillo autoperforante 8x1', 'FER', 12.5, 0),
  ('TAR-0002', 'Tarugo plástico 8 mm', 'FER', 4.25, 0);
INSERT INTO V_MA_PRECIOS (IdArticulo, idlista, PRECIO) VALUES ('TOR-0001', 2, 13.9), ('TAR-0002', 2, 4.6);
INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('1', 'Carlos Ibarra'), ('2', 'Lucía Fernández');
INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('1', 'Diego Sosa');
INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES ('M01', 'Service anual');
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES ('UN', 'Unidad'), ('KG', 'Kilogramo');
INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES ('P', 'Pendiente', 'CPTE'), ('A', 'Anulado', 'CPTE');
INSERT INTO V_MA_EMAIL (Evento, Descripcion, EMail) VALUES ('CHEQUES', 'Reporte de cheques', 'tesoreria@comercialdelplata.com.ar');
INSERT INTO MA_DESTINATARIOS (Cliente, Codigo, Sucursal, Nombre, Domicilio) VALUES
  ('0001', '   101          ', '     0', 'O''Higgins Depósito', 'Av. del Libertador 5000');

INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES
  ('ADM', 'Administración'), ('ADM01', 'Contaduría'), ('DIR', 'Directorio');
INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES
  ('84', 'Máquinas y aparatos mecánicos'), ('8471', 'Máquinas para tratamiento de datos'),
  ('847130', 'Máquinas portátiles');

INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, USUARIO) VALUES
  ('CB', '000100000123X', 0, '   101', '2025-03-01', 150000, '   1', 'ADMIN'),
  ('OPG', '000100000045X', 0, '  2001', '2025-03-05', 98000, '   1', 'ADMIN');

INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, FECHA, DEBE, HABER, DETALLE, UNEGOCIO) VALUES
  ('1101', 1, 'CB', '0001', '00000123', 'X', 1, 3, 2025, '2025-03-01', 150000, 0, 'Cobranza O''Higgins', '   1'),
  ('   101', 2, 'CB', '0001', '00000123', 'X', 1, 3, 2025, '2025-03-01', 0, 150000, 'Cobranza O''Higgins', '   1'),
  ('1199', 1, 'OPG', '0001', '00000045', 'X', 2, 3, 2025, '2025-03-05', 5000, 0, 'Aporte reservado', '   1'),
  ('1001', 2, 'OPG', '0001', '00000045', 'X', 2, 3, 2025, '2025-03-05', 0, 5000, 'Aporte reservado', '   1');
INSERT INTO AC_CUENTASDIARIO (FECHA, CUENTA, DEBE, HABER, SALDO) VALUES
  ('2025-03-01', '1101', 150000, 0, 150000), ('2025-03-05', '1199', 5000, 0, 5000);
INSERT INTO AC_CUENTASDIARIO_CCOSTO (FECHA, CUENTA, CCOSTO, DEBE, HABER, SALDO) VALUES
  ('2025-03-01', '1101', 'ADM', 150000, 0, 150000), ('2025-03-05', '1199', 'DIR', 5000, 0, 5000);

-- Received cheques: ten in portfolio, ten handed over, ten deposited (eight conciliated).
INSERT INTO MV_CHEQUESTERCEROS (IdBanco, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, DETALLE, FECHA, VENCIMIENTO, IMPORTE, CLEARING, UNEGOCIO, ESTADO, CUENTA, FHEGRESO, FechaConc) VALUES
  ('011', '0001-10000001', '   101', 'Cobranza factura A 0001-00000501', '2025-01-10', '2025-02-10', 125000.50, 48, '   1', 'C', NULL, NULL, NULL),
  ('007', '0001-10000002', '   101', 'Cobranza factura A 0001-00000502', '2025-01-12', '2025-03-12', 98000, 48, '   1', 'C', NULL, NULL, NULL),
  ('072', '10000003',      '   102', 'Pago a cuenta', '2025-01-15', '2025-02-28', 45500.75, 24, '   1', 'C', NULL, NULL, NULL),
  ('285', 'A-1-2',         '   102', 'Cheque diferido', '2025-01-20', '2025-04-20', 300000, 72, '   1', 'C', NULL, NULL, NULL),
  ('011', '0002-20000005', '   103', 'Cobranza remito 0002-00001122', '2025-02-01', '2025-03-01', 15750, 48, '   2', 'C', NULL, NULL, NULL),
  ('999', '0002-20000006', '   103', 'Banco del exterior', '2025-02-03', '2025-03-03', 22000, 48, '   2', 'C', NULL, NULL, NULL),
  ('007', '0002-20000007', '   104', 'Cobranza factura B 0002-00000077', '2025-02-10', '2025-03-10', 8900.10, 48, '   2', 'C', NULL, NULL, NULL),
  ('072', '0002-20000008', '   104', NULL, '2025-02-14', '2025-05-14', 61000, 24, '   2', 'C', NULL, NULL, NULL),
  ('285', '0003-30000009', '   105', 'Venta de cereal', '2025-02-20', '2025-06-20', 1250000, 72, '   3', 'C', NULL, NULL, NULL),
  ('011', '0003-30000010', '   105', 'Venta de cereal', '2025-02-21', '2025-07-21', 1250000, 48, '   3', 'C', NULL, NULL, NULL),
  ('011', '0001-11000001', '   101', 'Cobranza factura A 0001-00000420', '2024-11-05', '2024-12-05', 54000, 48, '   1', 'E', '  2001', '2024-11-20', NULL),
  ('007', '0001-11000002', '   101', 'Cobranza factura A 0001-00000421', '2024-11-06', '2024-12-06', 76500, 48, '   1', 'E', '  2001', '2024-11-20', NULL),
  ('072', '0001-11000003', '   102', 'Cobranza factura A 0001-00000430', '2024-11-10', '2024-12-10', 12000, 24, '   1', 'E', '  2002', '2024-11-25', NULL),
  ('285', '0001-11000004', '   102', NULL, '2024-11-12', '2025-01-12', 33333.33, 72, '   1', 'E', '  2002', '2024-12-01', NULL),
  ('011', '0002-21000005', '   103', 'Cobranza remito 0002-00001001', '2024-12-01', '2025-01-01', 4100, 48, '   2', 'E', '  2001', '2024-12-15', NULL),
  ('007', '0002-21000006', '   103', NULL, '2024-12-03', '2025-01-03', 18250, 48, '   2', 'E', '  2001', '2024-12-15', NULL),
  ('072', '0002-21000007', '   104', 'Cobranza factura B 0002-00000050', '2024-12-10', '2025-01-10', 9999.99, 24, '   2', 'E', '  2002', '2024-12-20', NULL),
  ('285', '0002-21000008', '   104', NULL, '2024-12-11', '2025-02-11', 47000, 72, '   2', 'E', '  2002', '2025-01-05', NULL),
  ('011', '0003-31000009', '   105', 'Anticipo cosecha', '2024-12-20', '2025-01-20', 500000, 48, '   3', 'E', '  2001', '2025-01-08', NULL),
  ('007', '0003-31000010', '   105', 'Anticipo cosecha', '2024-12-21', '2025-02-21', 500000, 48, '   3', 'E', '  2002', '2025-01-09', NULL),
  ('011', '0001-12000001', '   101', 'Cobranza factura A 0001-00000380', '2024-10-01', '2024-10-15', 87000, 48, '   1', 'D', '1101', '2024-10-16', '2024-10-18'),
  ('007', '0001-12000002', '   101', NULL, '2024-10-02', '2024-10-20', 19500, 48, '   1', 'D', '1101', '2024-10-21', '2024-10-23'),
  ('072', '0001-12000003', '   102', 'Cobranza factura A 0001-00000390', '2024-10-05', '2024-10-25', 66000, 24, '   1', 'D', '1102', '2024-10-26', '2024-10-28'),
  ('285', '0001-12000004', '   102', NULL, '2024-10-07', '2024-11-07', 14000, 72, '   1', 'D', '1102', '2024-11-08', '2024-11-12'),
  ('011', '0002-22000005', '   103', 'Cobranza remito 0002-00000950', '2024-10-10', '2024-11-10', 7300, 48, '   2', 'D', '1101', '2024-11-11', '2024-11-13'),
  ('007', '0002-22000006', '   103', NULL, '2024-10-12', '2024-11-12', 25100, 48, '   2', 'D', '1103', '2024-11-13', '2024-11-15'),
  ('072', '0002-22000007', '   104', 'Cobranza factura B 0002-00000030', '2024-10-15', '2024-11-15', 3600.40, 24, '   2', 'D', '1103', '2024-11-16', '2024-11-18'),
  ('285', '0002-22000008', '   104', NULL, '2024-10-18', '2024-11-18', 12800, 72, '   2', 'D', '1102', '2024-11-19', '2024-11-22'),
  ('011', '0003-32000009', '   105', 'Venta de hacienda', '2025-02-25', '2025-03-05', 940000, 48, '   3', 'D', '1101', '2025-03-06', NULL),
  ('007', '0003-32000010', '   105', 'Venta de hacienda', '2025-02-26', '2025-03-06', 940000, 48, '   3', 'D', '1102', '2025-03-07', NULL);

-- Own cheques: ten conciliated, ten pending, ten rejected.
INSERT INTO MV_CHEQUESPROPIOS (CUENTA, NROCOMPROBANTEBANCARIO, CUENTAORIGEN, CUENTADESTINO, DETALLE, FECHA, VENCIMIENTO, IMPORTE, UNEGOCIO, FechaConc, TJ_Autorizo) VALUES
  ('1101', '0001-50000001', '  2001', '  2001', 'Pago factura 0003-00011223', '2024-11-01', '2024-11-15', 45000, '   1', '2024-11-16', '0'),
  ('1101', '0001-50000002', '  2001', '  2001', 'Pago factura 0003-00011224', '2024-11-02', '2024-11-16', 12000, '   1', '2024-11-18', '0'),
  ('1101', '0001-50000003', '  2002', '  2002', 'Fletes octubre', '2024-11-05', '2024-11-20', 8700.50, '   1', '2024-11-21', '0'),
  ('1101', '0001-50000004', '  2002', '  2002', 'Fletes noviembre', '2024-12-05', '2024-12-20', 9100, '   1', '2024-12-21', '0'),
  ('1102', '0002-60000005', '  2001', '  2001', 'Pago a cuenta', '2024-12-06', '2025-01-06', 100000, '   1', '2025-01-07', '0'),
  ('1102', '0002-60000006', '  2001', '  2002', 'Endoso a transportista', '2024-12-07', '2025-01-07', 15500, '   1', '2025-01-08', '0'),
  ('1102', '0002-60000007', '  2002', '  2002', NULL, '2024-12-10', '2025-01-10', 7300, '   1', '2025-01-13', '0'),
  ('1103', '0003-70000008', '  2001', '  2001', 'Sucursal Rosario', '2024-12-12', '2025-01-12', 5400, '   2', '2025-01-14', '0'),
  ('1103', '0003-70000009', '  2002', '  2002', 'Sucursal Rosario', '2024-12-15', '2025-01-15', 6600, '   2', '2025-01-16', '0'),
  ('1103', '0003-70000010', '  2002', '  2002', NULL, '2024-12-18', '2025-01-18', 2500, '   2', '2025-01-20', '0'),
  ('1101', '0001-50000011', '  2001', '  2001', 'Pago factura 0003-00011301', '2025-02-01', '2025-03-01', 52000, '   1', NULL, '0'),
  ('1101', '0001-50000012', '  2001', '  2001', 'Pago factura 0003-00011302', '2025-02-02', '2025-03-15', 61000, '   1', NULL, '0'),
  ('1101', '0001-50000013', '  2002', '  2002', 'Fletes enero', '2025-02-05', '2025-03-05', 9800, '   1', NULL, '0'),
  ('1101', '0001-50000014', '  2002', '  2002', 'Fletes febrero', '2025-02-28', '2025-03-31', 10200, '   1', NULL, '0'),
  ('1102', '0002-60000015', '  2001', '  2001', 'Diferido 60 días', '2025-02-10', '2025-04-10', 150000, '   1', NULL, '0'),
  ('1102', '0002-60000016', '  2001', '  2001', 'Diferido 90 días', '2025-02-10', '2025-05-10', 150000, '   1', NULL, '0'),
  ('1102', '0002-60000017', '  2002', '  2002', NULL, '2025-02-12', '2025-03-12', 4300, '   1', NULL, '0'),
  ('1103', '0003-70000018', '  2001', '  2001', 'Sucursal Rosario', '2025-02-14', '2025-03-14', 7700, '   2', NULL, '0'),
  ('1103', '0003-70000019', '  2002', '  2002', 'Sucursal Rosario', '2025-02-15', '2025-03-15', 3100, '   2', NULL, '0'),
  ('1103', '0003-70000020', '  2002', '  2002', NULL, '2025-02-18', '2025-03-18', 1900, '   2', NULL, '0'),
  ('1101', '0001-50000021', '  2001', '  2001', 'Rechazado sin fondos', '2024-09-01', '2024-09-15', 33000, '   1', NULL, '1'),
  ('1101', '0001-50000022', '  2001', '  2001', 'Rechazado firma', '2024-09-02', '2024-09-16', 21000, '   1', NULL, '1'),
  ('1101', '0001-50000023', '  2002', '  2002', 'Rechazado sin fondos', '2024-09-05', '2024-09-20', 8000, '   1', NULL, '1'),
  ('1101', '0001-50000024', '  2002', '  2002', 'Rechazado fecha', '2024-09-06', '2024-09-21', 6400, '   1', NULL, '1'),
  ('1102', '0002-60000025', '  2001', '  2001', 'Rechazado sin fondos', '2024-09-10', '2024-09-25', 72000, '   1', NULL, '1'),
  ('1102', '0002-60000026', '  2001', '  2001', 'Rechazado endoso', '2024-09-11', '2024-09-26', 18000, '   1', NULL, '1'),
  ('1102', '0002-60000027', '  2002', '  2002', NULL, '2024-09-12', '2024-09-27', 5000, '   1', NULL, '1'),
  ('1103', '0003-70000028', '  2001', '  2001', 'Rechazado sin fondos', '2024-09-15', '2024-09-30', 9000, '   2', NULL, '1'),
  ('1103', '0003-70000029', '  2002', '  2002', NULL, '2024-09-16', '2024-10-01', 4000, '   2', NULL, '1'),
  ('1103', '0003-70000030', '  2002', '  2002', 'Rechazado firma', '2024-09-17', '2024-10-02', 2200, '   2', NULL, '1');

INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES
  ('DATOS', 'NOMBRE', 'Comercial del Plata S.A.', 0, NULL),
  ('DATOS', 'CUIT', '30712345679', 0, NULL),
  ('DATOS', 'CONDIVAEMPRESA', '1', 0, 'Responsable Inscripto'),
  ('DATOS', 'INICIOACTIVIDADES', '01/03/1998', 0, NULL),
  ('DATOS', 'NROINGRESOSBRUTOS', '901-123456-7', 0, NULL),
  ('DATOS', 'CALLE', 'Av. Corrientes', 0, NULL),
  ('DATOS', 'NUMERO', '1234', 0, NULL),
  ('DATOS', 'PISO', '5', 0, NULL),
  ('DATOS', 'DEPARTAMENTO', 'B', 0, NULL),
  ('DATOS', 'INICIO_ACTIVIDADES_UN_2', '15/06/2010', 0, NULL),
  ('DATOS', 'INGRESOS_BRUTOS_UN_2', '921-654321-0', 0, NULL),
  ('DATOS', 'CONDICIONIVA_UN_2', '1', 0, NULL),
  ('DATOS', 'DOMICILIO_UN_2', 'Bv. Oroño 850, Rosario', 0, NULL),
  ('DATOS', 'PIVA', '21', 0, NULL),
  ('DATOS', 'PIVAREC', '10,5', 0, NULL),
  ('DATOS', 'PIVADIF', '27', 0, NULL),
  ('DATOS', 'PIVADIF1', '2,5', 0, NULL),
  ('DATOS', 'PIVADIF2', '5', 0, NULL),
  ('DATOS', 'USACONSULTALIKE', 'NO', 0, NULL),
  ('DATOS', 'CANTIDADDECIMALES', '2', 0, NULL),
  ('DATOS', 'SS_CONFIDENCIALIDAD', 'SI', 0, NULL),
  ('DATOS', 'TITULOCLIENTES', 'Clientes', 0, NULL),
  ('DATOS', 'TITULOPROVEEDORES', 'Proveedores', 0, NULL),
  ('DATOS', 'PERIODO', '2025', 0, NULL),
  ('DATOS', 'CFONDO', '16774118', 0, NULL),
  ('DATOS', 'CLETRA', '0', 0, NULL),
  ('DATOS', 'TOP_DEFAULT', '1000', 0, NULL);
)SQL";

// The statistics database gets a single configuration row of its own, in group BaseDeDatos under
// key TIMEOUT; it is written after the schema is created, like the company rows.
const char *const kDatosEstadisticas = R"SQL(
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES
  ('BaseDeDatos', 'TIMEOUT', '30', 0, NULL);
)SQL";

// Runs a batch of SQL against an existing database file as one transaction, so the batch lands
// whole or not at all; it throws if the file cannot be opened or any statement fails.
void ejecutarEn(const QString &file, const QString &sql)
{
    // sqlite3_open_v2 can hand back a connection even when it fails, so the handle starts null and
    // is closed on the failure path too; closing a null handle does nothing.
    sqlite3 *db = nullptr;
    // encodeName gives the path in the encoding the file system expects, which is what SQLite's C
    // interface takes.
    const QByteArray path = QFile::encodeName(file);
    // The flags hold READWRITE without CREATE, so a missing file is an error here rather than a
    // new empty database with no tables.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("No se pudo abrir " + path.toStdString());
    }
    // SQLite keeps collations per connection, so the one the schema relies on has to be registered
    // on this connection before any statement that compares text under it runs.
    ado::registerSqlServerCollation(db);
    // Foreign keys are off by default on every SQLite connection; turning them on makes a row that
    // points at a missing parent fail the batch. With synchronous off, SQLite skips waiting on the
    // disk after each write, which only speeds up the setup of a temporary file. Errors from this
    // call are not checked.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
    char *message = nullptr;
    // The ";\n" before COMMIT ends the last statement even when the batch has no closing
    // semicolon; if it already has one, the empty statement in between is skipped by sqlite3_exec.
    const QByteArray text = "BEGIN;\n" + sql.toUtf8() + ";\nCOMMIT;";
    // sqlite3_exec stops at the first statement that fails and returns its code, leaving the error
    // text in message, which SQLite allocates.
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
    // The text is copied before it is freed so it can still be thrown after the connection is
    // closed; message stays null when every statement succeeded.
    std::string detail = message ? message : "";
    sqlite3_free(message);
    // On failure the transaction opened by BEGIN is still pending; the rollback throws away
    // whatever part of the batch ran, so the file is left as it was before the call.
    if (rc != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The connection is closed on both paths before any throw, so a failing batch does not leave
    // an open handle behind.
    sqlite3_close(db);
    // The exception names the file and SQLite's own message, so a test that fails during setup
    // shows which database and which statement broke.
    if (rc != SQLITE_OK)
        throw std::runtime_error("Error en " + path.toStdString() + ": " + detail);
}

} // namespace

// Any step that fails throws out of the constructor, so a test never receives a half-built
// company.
EmpresaPrueba::EmpresaPrueba(const QString &dbName)
    : m_dbName(dbName)
{
    // m_dir supplies the folder for both database files; if it could not be made there is nowhere
    // to put them.
    if (!m_dir.isValid())
        throw std::runtime_error("No se pudo crear la carpeta temporal");
    // The schema functions report what went wrong through this string; only the first one to fail
    // fills it, because of the short-circuit on the next line.
    QString error;
    // The statistics database is only made if the company database succeeded; either failure
    // throws with the text the failing function wrote.
    if (!sqlschema::crearBaseEmpresa(companyFile(), &error) || !sqlschema::crearBaseEstadisticas(statsFile(), &error))
        throw std::runtime_error(error.toStdString());
    // The sample rows go in as one transaction; with foreign keys on, a row that references a
    // missing parent throws here and leaves the company file with its empty schema only.
    ejecutar(QString::fromUtf8(kDatos));
    // Passwords are stored sealed, as the program stores them.
    const struct { const char *usuario, *clave; } claves[] = {
        {kUsuarioAdmin, kClaveAdmin}, {kUsuarioOperador, kClaveOperador}, {"VENDEDOR", "Vendedor.2024"}};
    // Collects one UPDATE per user so that all the sealed passwords are written in a single batch
    // and a single transaction.
    QString sentencias;
    for (const auto &c : claves) {
        QString errorClave;
        // An empty result is how the sealing call reports failure; errorClave then holds its
        // reason.
        const QString sellada = maker::cifrarCredencial(QString::fromLatin1(c.clave), &errorClave);
        // A user must not be left with an empty password, so an empty sealed text stops the setup
        // instead of being stored.
        if (sellada.isEmpty())
            throw std::runtime_error("No se pudo sellar una clave: " + errorClave.toStdString());
        // The multi-argument arg fills %1 with the sealed text and %2 with the user name in one
        // pass, so a "%2" that happened to appear inside the sealed text would not be replaced a
        // second time.
        sentencias += QStringLiteral("UPDATE TA_USUARIOS SET PassWord = '%1' WHERE NOMBRE = '%2';\n").arg(sellada, QString::fromLatin1(c.usuario));
    }
    // This has to follow the sample rows because each UPDATE only changes an existing TA_USUARIOS
    // row; an UPDATE that matches no row is not an error and simply changes nothing.
    ejecutar(sentencias);
    // The statistics row goes into its own file through the same helper, opened and closed
    // separately from the company file.
    ejecutarEstadisticas(QString::fromUtf8(kDatosEstadisticas));
}

// Both database files sit directly in this folder, and it is removed when m_dir goes.
QString EmpresaPrueba::folder() const { return m_dir.path(); }
// For example a folder /tmp/abc gives "sqlite:/tmp/abc"; abrirConexionPrincipal puts this text
// into gDll.gServidor, so the folder plays the part of the server and dbName picks the file inside
// it.
QString EmpresaPrueba::server() const { return QStringLiteral("sqlite:") + folder(); }
// abrirConexionPrincipal uses this same name as the database, the login user and the login
// password.
QString EmpresaPrueba::dbName() const { return m_dbName; }
// For example, company name EMPRESA in folder /tmp/abc gives /tmp/abc/EMPRESA.sqlite, so the file
// is always named after dbName plus the .sqlite extension.
QString EmpresaPrueba::companyFile() const { return folder() + QLatin1Char('/') + m_dbName + QStringLiteral(".sqlite"); }
// The statistics file takes its name from statsDbName, not from the company name, so it is the
// same for every test company and sits next to the company file.
QString EmpresaPrueba::statsFile() const { return folder() + QLatin1Char('/') + statsDbName() + QStringLiteral(".sqlite"); }
// The name comes from the schema's kBaseEstadisticas constant, read as Latin-1.
QString EmpresaPrueba::statsDbName() const { return QString::fromLatin1(sqlschema::kBaseEstadisticas); }

// Each call opens the company file, runs the whole text as one transaction and closes it again,
// throwing on any failure; tests can call it later to add or change rows.
void EmpresaPrueba::ejecutar(const QString &sql) const { ejecutarEn(companyFile(), sql); }
// The same as ejecutar, but against the statistics file; the two databases never share a
// transaction.
void EmpresaPrueba::ejecutarEstadisticas(const QString &sql) const { ejecutarEn(statsFile(), sql); }
