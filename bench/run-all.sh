#!/bin/sh
# Runs the heavy roads of the program each beside its bare equivalent in the same run (release
# build, median of three) and prints the table: time of the road, time of the bare road, their
# ratio and the goal. The start-up to the cheque window is timed on a display: the one DISPLAY
# names, or else an Xvfb of its own on a free display number; with neither the row says so.
# Usage: bench/run-all.sh [release build folder]
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-release}
if [ ! -d "$build/bench" ]; then
    echo "No hay benchmarks compilados en $build: cmake --preset release && cmake --build --preset release" >&2
    exit 1
fi
salida=$(mktemp -d)
xvfb=''
cerrar_xvfb() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=''
    fi
}
trap 'cerrar_xvfb; rm -rf "$salida"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# correr <programa> <filtro> [nombre]: the benchmarks of one program, three repetitions, as
# JSON in <nombre>.json (the program's name by default).
correr() {
    nombre=${3:-$1}
    "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_out="$salida/$nombre.json" \
        --benchmark_out_format=json >"$salida/$nombre.out" 2>"$salida/$nombre.err" || {
        echo "Falló $1; su salida de error:" >&2
        cat "$salida/$nombre.err" >&2
        exit 1
    }
}

correr bench_filas_comprobante '.'
correr bench_recibo_quinientos '.'
correr bench_replica_puntos '.'
correr bench_parse_json '.'
correr bench_cargar_cheques '^(CargarCheques|ConsultasDesnudasConCache)(/|$)'
correr bench_ado_recordset '/vista$'
correr bench_reportes '^(RecibidosAPdf|QSqlQueryAQPdfWriter)$'
correr bench_reporte_pdf '^(Disenio|DibujoCorrida|AbrirCorrida)'

# The display for the start-up on screen; why there is none goes to sin_pantalla.
pantalla=${DISPLAY:-}
if [ -z "$pantalla" ]; then
    if command -v Xvfb >/dev/null 2>&1; then
        # Xvfb takes a free display number itself and writes it once it accepts clients.
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$salida/pantalla" >"$salida/xvfb.err" 2>&1 &
        xvfb=$!
        i=0
        while [ ! -s "$salida/pantalla" ] && kill -0 "$xvfb" 2>/dev/null && [ "$i" -lt 300 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        if [ -s "$salida/pantalla" ]; then
            pantalla=:$(tr -dc '0-9' <"$salida/pantalla")
        else
            echo "Xvfb no arrancó ($(head -n 1 "$salida/xvfb.err"))" >"$salida/sin_pantalla"
        fi
    else
        echo "no hay pantalla: DISPLAY no está definida y falta Xvfb (apt-get install xvfb)" >"$salida/sin_pantalla"
    fi
fi

correr bench_arranque '^(Valdrix|VentanaVacia|ValdrixHastaVentanaCheques|VentanaVaciaHastaCerrar)/'
if [ -n "$pantalla" ]; then
    (DISPLAY=$pantalla; export DISPLAY; correr bench_arranque 'EnPantalla/' bench_arranque_pantalla) || exit 1
fi
cerrar_xvfb
correr bench_anchos_consulta '^MuchasComas/(262144|1048576)$'

python3 - "$salida" <<'EOF'
import json, os, re, sys

carpeta = sys.argv[1]
medianas = {}
for nombre in os.listdir(carpeta):
    if not nombre.endswith('.json'):
        continue
    with open(os.path.join(carpeta, nombre)) as f:
        texto_json = f.read()
    if not texto_json.strip():
        continue
    for b in json.loads(texto_json)['benchmarks']:
        if b.get('aggregate_name') != 'median':
            continue
        factor = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}[b['time_unit']]
        corrida = re.sub(r'/(min_time:[0-9.]+|real_time)', '', b['run_name'])
        medianas[(nombre[:-5], corrida)] = b['real_time'] * factor

def ms(programa, corrida):
    return medianas.get((programa, corrida))

def texto(t):
    return '—' if t is None else (f'{t / 1000:.2f} s' if t >= 1000 else f'{t:.1f} ms')

# Without a display the start-up on screen has no figure: the row says why.
sin_pantalla = None
if os.path.exists(os.path.join(carpeta, 'sin_pantalla')):
    with open(os.path.join(carpeta, 'sin_pantalla')) as f:
        sin_pantalla = f.read().strip()

filas = [
    ('GeneraAuxiliarComprobantes, 1.000 líneas vs los mismos INSERT desnudos (confirmados uno a uno)',
     'bench_filas_comprobante', 'GeneraAuxiliarComprobantesMilInsumos', 'InsertsDesnudos', None, None),
    ('  (los mismos INSERT en una transacción)',
     'bench_filas_comprobante', 'GeneraAuxiliarComprobantesMilInsumos', 'InsertsDesnudosEnUnaTransaccion', None, None),
    ('  (las mismas lecturas y escrituras por línea, desnudas en una transacción)',
     'bench_filas_comprobante', 'GeneraAuxiliarComprobantesMilInsumos', 'MismasSentenciasEnUnaTransaccion', 1.5, 300),
    ('GeneraAuxiliarRecibo, 500 comprobantes vs consultas desnudas',
     'bench_recibo_quinientos', 'GeneraAuxiliarRecibo', 'ConsultasDesnudas', 1.3, None),
    ('ActualizaGEmpresas a 10 puntos de venta vs inserciones desnudas',
     'bench_replica_puntos', 'ActualizaGEmpresasADiezPuntos', 'InsercionesDesnudas', 1.5, None),
    ('  (con las conexiones guardadas cerradas antes de cada vuelta)',
     'bench_replica_puntos', 'ActualizaGEmpresasADiezPuntosEnFrio', 'InsercionesDesnudas', 1.5, None),
    ('  (las mismas aperturas, marcas y sentencias, desnudas)',
     'bench_replica_puntos', 'ActualizaGEmpresasADiezPuntos', 'MismasSentenciasDesnudas', 1.5, None),
    ('ParseJSON de 20 MB (texto ya decodificado) vs QJsonDocument',
     'bench_parse_json', 'BM_ParseJSON', 'BM_QJsonDocument', None, None),
    ('ParseJSON de 20 MB (desde bytes) vs QJsonDocument',
     'bench_parse_json', 'BM_ParseJSONDesdeBytes', 'BM_QJsonDocument', 1.5, None),
    ('CargarCheques, 100.000 cheques vs consultas desnudas con caché',
     'bench_cargar_cheques', 'CargarCheques', 'ConsultasDesnudasConCache', 1.3, None),
    ('Recordset, 100.000 filas vs QSqlQuery',
     'bench_ado_recordset', 'RecordsetDelCliente/vista', 'QSqlQueryDesnudo/vista', 1.2, None),
    ('Recordset, 100.000 filas vs bucle de sqlite3_step',
     'bench_ado_recordset', 'RecordsetDelCliente/vista', 'Sqlite3Desnudo/vista', 1.5, None),
    ('Informe de cheques, 10.000 filas a PDF vs QSqlQuery + QPdfWriter',
     'bench_reportes', 'RecibidosAPdf', 'QSqlQueryAQPdfWriter', 1.5, None),
    ('Diseño de una palabra de 3.200 caracteres ajustada en 0 mm vs el mismo largo en palabras comunes',
     'bench_reporte_pdf', 'DisenioPalabraLarga/3200', 'DisenioPalabrasComunes/3200', None, None),
    ('  (la palabra de 6.400 caracteres vs la de 3.200: el doble de largo, el doble de tiempo)',
     'bench_reporte_pdf', 'DisenioPalabraLarga/6400', 'DisenioPalabraLarga/3200', 2.5, None),
    ('Diseño de 150.000 rótulos de grupo seguidos vs 150.000 filas',
     'bench_reporte_pdf', 'DisenioCorridaDeRotulos/150000', 'DisenioFilas/150000', None, None),
    ('  (300.000 rótulos vs 150.000: el doble de largo, el doble de tiempo)',
     'bench_reporte_pdf', 'DisenioCorridaDeRotulos/300000', 'DisenioCorridaDeRotulos/150000', 2.5, None),
    ('Dibujo a PDF de una celda de 256.000 blancos, cortada, vs 16.000: cuatro veces el doble de largo',
     'bench_reporte_pdf', 'DibujoCorrida/blancos_corta/256000', 'DibujoCorrida/blancos_corta/16000', 40, None),
    ('  (256.000 vs 128.000: el doble de largo, el doble de tiempo)',
     'bench_reporte_pdf', 'DibujoCorrida/blancos_corta/256000', 'DibujoCorrida/blancos_corta/128000', 2.5, None),
    ('Dibujo a PDF de una celda de 256.000 blancos, ajustada, vs 16.000',
     'bench_reporte_pdf', 'DibujoCorrida/blancos_ajusta/256000', 'DibujoCorrida/blancos_ajusta/16000', 40, None),
    ('  (256.000 vs 128.000)',
     'bench_reporte_pdf', 'DibujoCorrida/blancos_ajusta/256000', 'DibujoCorrida/blancos_ajusta/128000', 2.5, None),
    ('Dibujo a PDF de una celda de 256.000 saltos de línea, cortada, vs 16.000',
     'bench_reporte_pdf', 'DibujoCorrida/saltos_corta/256000', 'DibujoCorrida/saltos_corta/16000', 40, None),
    ('  (256.000 vs 128.000)',
     'bench_reporte_pdf', 'DibujoCorrida/saltos_corta/256000', 'DibujoCorrida/saltos_corta/128000', 2.5, None),
    ('Dibujo a PDF de una celda de 256.000 saltos de línea, ajustada en páginas, vs 16.000',
     'bench_reporte_pdf', 'DibujoCorrida/saltos_ajusta/256000', 'DibujoCorrida/saltos_ajusta/16000', 40, None),
    ('  (256.000 vs 128.000)',
     'bench_reporte_pdf', 'DibujoCorrida/saltos_ajusta/256000', 'DibujoCorrida/saltos_ajusta/128000', 2.5, None),
    ('Apertura del reporte guardado con una celda de 256.000 blancos, cortada, vs 128.000',
     'bench_reporte_pdf', 'AbrirCorrida/blancos_corta/256000', 'AbrirCorrida/blancos_corta/128000', 2.5, None),
    ('Apertura del reporte guardado con una celda de 256.000 blancos, ajustada, vs 128.000',
     'bench_reporte_pdf', 'AbrirCorrida/blancos_ajusta/256000', 'AbrirCorrida/blancos_ajusta/128000', 2.5, None),
    ('Apertura del reporte guardado con una celda de 256.000 saltos de línea, cortada, vs 128.000',
     'bench_reporte_pdf', 'AbrirCorrida/saltos_corta/256000', 'AbrirCorrida/saltos_corta/128000', 2.5, None),
    ('Arranque hasta la ventana de cheques mostrada y pintada en pantalla (xcb) vs ventana vacía del mismo título',
     'bench_arranque_pantalla', 'ValdrixVentanaChequesEnPantalla', 'VentanaVaciaEnPantalla', 1.5, None),
    ('  (hasta la primera ventana, el cartel, sin pantalla, vs la ventana vacía)',
     'bench_arranque', 'Valdrix', 'VentanaVacia', None, None),
    ('  (hasta la ventana de cheques, y su cierre, sin pantalla, vs la ventana vacía y su cierre)',
     'bench_arranque', 'ValdrixHastaVentanaCheques', 'VentanaVaciaHastaCerrar', None, None),
]

print('| camino | ahora | desnudo | razón | meta | cumple |')
print('|---|---|---|---|---|---|')
for titulo, programa, camino, desnudo, meta, tope in filas:
    a, d = ms(programa, camino), ms(programa, desnudo)
    razon = a / d if a is not None and d else None
    metas, cumple = [], []
    if meta is not None:
        metas.append(f'≤ {meta}×')
        cumple.append(razon is not None and razon <= meta)
    if tope is not None:
        metas.append(f'< {texto(tope)}')
        cumple.append(a is not None and a < tope)
    if programa == 'bench_arranque_pantalla' and sin_pantalla is not None:
        print(f'| {titulo} | {sin_pantalla} | — | — | {", ".join(metas)} | NO (sin medir) |')
        continue
    print(f'| {titulo} | {texto(a)} | {texto(d)} | '
          f'{"—" if razon is None else f"{razon:.2f}×"} | {", ".join(metas) or "—"} | '
          f'{("sí" if all(cumple) else "NO") if cumple else "—"} |')

# The widths reader is measured per megabyte on a damaged line of commas.
mb = 1048576
t1, t4 = ms('bench_anchos_consulta', f'MuchasComas/{mb}'), ms('bench_anchos_consulta', 'MuchasComas/262144')
if t1 is not None and t4 is not None:
    por_mb = t1 * 1048576 / mb
    print(f'| Lector de anchos, línea de 1 MB de comas (256 KB: {texto(t4)}) | {texto(t1)} | — | '
          f'{t1 / (4 * t4):.2f}× lineal | ≤ 25 ms por MB | {"sí" if por_mb <= 25 else "NO"} |')
EOF
