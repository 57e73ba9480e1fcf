#pragma once

#include "core/db/ModuloCompartido.h"
#include "tests/support/EmpresaPrueba.h"

// The main connection opened on the test company with the database's own login, as the
// start-up leaves it; the caller checks gDll.gOpenFlag.
inline void abrirConexionPrincipal(const EmpresaPrueba &empresa)
{
    gDll.gServidor = empresa.server();
    gDll.gDBName = empresa.dbName();
    gDll.gUsuario = empresa.dbName();
    gDll.gUserPassWord = empresa.dbName();
    gDll.OpenServerADODB(false, 3, QString(), false, false);
}
