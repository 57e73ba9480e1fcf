-- Statistics database, SQL Server. It sits beside the company database and keeps the
-- installation's own settings (command time-out, central remote database keys).
CREATE TABLE TA_CONFIGURACION (
  Grupo            VARCHAR(50)   NOT NULL DEFAULT 'DATOS',
  Clave            VARCHAR(100)  NOT NULL PRIMARY KEY,
  Valor            VARCHAR(1000),
  PoliticaNegocio  BIT NOT NULL DEFAULT 0,
  ValorAux         VARCHAR(1000)
);
GO
