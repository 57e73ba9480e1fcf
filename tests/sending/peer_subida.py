#!/usr/bin/env python3
"""Test peer of the web upload: HTTPS on 127.0.0.1 and a free port (written into the --puerto-archivo file once it listens)
with the given certificate. Each POST is recorded in the folder: its request line
(peticion.txt), its header lines (cabeceras.txt) and its body byte for byte (cuerpo.bin).
Answers the given status with the given text."""
import argparse
import http.server
import os
import ssl
import sys


class Manejador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        largo = int(self.headers.get("Content-Length", "0"))
        cuerpo = self.rfile.read(largo)
        carpeta = self.server.carpeta
        with open(os.path.join(carpeta, "cuerpo.bin"), "wb") as f:
            f.write(cuerpo)
        with open(os.path.join(carpeta, "cabeceras.txt"), "w", encoding="latin-1") as f:
            for nombre, valor in self.headers.items():
                f.write(nombre + ": " + valor + "\n")
        with open(os.path.join(carpeta, "peticion.txt"), "w", encoding="latin-1") as f:
            f.write(self.requestline + "\n")
        respuesta = self.server.texto.encode("utf-8")
        self.send_response(self.server.estado)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(respuesta)))
        self.end_headers()
        self.wfile.write(respuesta)


def anunciar_puerto(ruta, puerto):
    # Written aside and renamed, so that the test never reads it half-written.
    with open(ruta + ".tmp", "w") as f:
        f.write(str(puerto))
    os.replace(ruta + ".tmp", ruta)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--carpeta", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--estado", type=int, default=200)
    p.add_argument("--texto", default="OK")
    p.add_argument("--puerto-archivo", required=True)
    a = p.parse_args()
    servidor = http.server.HTTPServer(("127.0.0.1", 0), Manejador)
    servidor.carpeta, servidor.estado, servidor.texto = a.carpeta, a.estado, a.texto
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(a.cert, a.key)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    anunciar_puerto(a.puerto_archivo, servidor.server_address[1])
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
