#!/usr/bin/env bash
# Builds the tests and, on a virtual X display, opens the print preview of the demo company's
# electronic invoice (QR and logo) through the report object; the capture is left in
# build/factura_electronica.png (and at twice the page size in build/factura_electronica_200.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1600x1200x24" build/tests/printing/test_printing \
  --gtest_filter='PlantillasDeComprobantes.LaVistaPreviaDeLaFacturaElectronicaMuestraQrYLogo'
echo "Captura: $(pwd)/build/factura_electronica.png"
