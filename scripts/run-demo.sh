#!/usr/bin/env bash
# Builds the program, creates the demo company database in demo/ when it is missing and
# starts the cheque enquiry on it as the demo administrator.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz="$(pwd)"
scripts/setup.sh
scripts/build.sh

demo="$raiz/demo"
if [ ! -f "$demo/DEMO.sqlite" ]; then
  echo "Creando la base de demostración en $demo"
  build/sql/valdrix-demo "$demo"
fi

# The application folder (settings file, registered connections, masks, report templates) is the
# demo folder.
cp -u app/reportes/*.rpt "$demo/"
export VALDRIX_APPDIR="$demo"
# The module command line as the suite's launcher writes it. A password equal to the
# database name makes the program use the user's stored password, so none travels here.
linea=" ; @server=sqlite:$demo; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; @ParametroAdicional=; briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "No hay pantalla: el programa se abre en una pantalla virtual (xvfb-run)."
    exec xvfb-run -a build/app/valdrix "$linea"
  fi
  echo "No hay pantalla ni xvfb-run: el programa corre sin ventana visible (QT_QPA_PLATFORM=offscreen)."
  export QT_QPA_PLATFORM=offscreen
fi
exec build/app/valdrix "$linea"
