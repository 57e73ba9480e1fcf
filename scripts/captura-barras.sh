#!/usr/bin/env bash
# Builds the tests and, on a virtual X display, opens the cheque window, the sending window in
# both modes and the article window with their bar icons, one item hovered and one disabled; the
# captures are left in build/screenshots/iconos_*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x900x24" build/tests/app/test_app \
  --gtest_filter='IconosDeLasVentanas.CapturasConElementoSobrevoladoYDeshabilitado'
ls "$(pwd)"/build/screenshots/iconos_*.png
