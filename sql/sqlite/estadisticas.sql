-- Statistics database, embedded engine. It sits beside the company database and keeps the
-- installation's own settings (command time-out, central remote database keys).
CREATE TABLE TA_CONFIGURACION (
  Grupo            VARCHAR(50)   COLLATE SQLSERVER NOT NULL DEFAULT 'DATOS',
  Clave            VARCHAR(100)  COLLATE SQLSERVER NOT NULL PRIMARY KEY,
  Valor            VARCHAR(1000) COLLATE SQLSERVER,
  PoliticaNegocio  BIT NOT NULL DEFAULT 0,
  ValorAux         VARCHAR(1000) COLLATE SQLSERVER
);
