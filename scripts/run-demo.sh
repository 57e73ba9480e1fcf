#!/usr/bin/env bash
# Builds the program, creates the demo company database in demo/ when it is missing and
# starts the cheque enquiry on it as the demo administrator, through the launcher's hand-off.
# --sin-linea starts it without a module command line: the connection window asks for server
# (sqlite:<demo folder>), database (DEMO), user and password (ADMIN / Admin.2024).
set -euo pipefail
sin_linea=0
for opcion in "$@"; do
  case "$opcion" in
    --sin-linea) sin_linea=1 ;;
    *) echo "Opción desconocida: $opcion (uso: $0 [--sin-linea])" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
raiz="$(pwd)"
scripts/setup.sh
# Only what it runs and what the README has a user run after it: the program (with its icons and
# pictures), the demo generator and the credential sealer; the tests and benchmarks are built by
# scripts/test.sh.
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target valdrix valdrix-demo valdrix-credencial

demo="$raiz/demo"
if [ ! -f "$demo/DEMO.sqlite" ]; then
  echo "Creando la base de demostración en $demo"
  build/sql/valdrix-demo "$demo"
fi

# The application folder (settings file, registered connections, masks, report templates, the
# tax authority's pictures, bar icons) is the demo folder.
cp -u app/reportes/*.rpt "$demo/"
cp -u build/app/AFIP.PNG build/app/ARCA.PNG "$demo/"
cp -ru build/app/img_menu "$demo/"
export VALDRIX_APPDIR="$demo"
# The module command line as the suite's launcher writes it. A password equal to the
# database name makes the program use the user's stored password, so none travels here.
linea=" ; @server=sqlite:$demo; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; @ParametroAdicional=; briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;"
argumentos=("$linea")
if [ "$sin_linea" = 1 ]; then
  echo "Sin línea de comandos: servidor sqlite:$demo, base DEMO, usuario ADMIN, clave Admin.2024."
  argumentos=()
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "No hay pantalla: el programa se abre en una pantalla virtual (xvfb-run)."
    exec xvfb-run -a build/app/valdrix "${argumentos[@]}"
  fi
  echo "No hay pantalla ni xvfb-run: el programa corre sin ventana visible (QT_QPA_PLATFORM=offscreen)."
  export QT_QPA_PLATFORM=offscreen
fi
exec build/app/valdrix "${argumentos[@]}"
