#!/usr/bin/env python3
"""Test peer of the product-information service, the master base of articles ("/maestra/<code>")
and the pictures by barcode ("/UPC/<code>.png"): replies from fixtures, on 127.0.0.1 and a free
port (written into the --puerto-archivo file once it listens), plain HTTP or HTTPS with the given certificate. Each request
target is appended to the log file."""
import argparse
import http.server
import os
import ssl
import struct
import sys
import time
import urllib.parse
import zlib

PRECIOS = (
    '[{"commerce":"Super Uno","priceDate":"2025-03-14T10:30:00","isAvailable":true,'
    '"availableQuantity":7,"currentPrice":1234.5,"url":"https://uno.example/p/1"},'
    '{"commerce":"Almacén Dos","priceDate":"2025-01-02","isAvailable":false,'
    '"availableQuantity":0,"currentPrice":99.99,"url":"https://dos.example/p?id=1"},'
    '{"commerce":"Tres","priceDate":"2024-12-31","isAvailable":true,'
    '"availableQuantity":120,"currentPrice":0.1,"url":""}]'
)

PRODUCTOS = {
    "7790001": '{"data":{"description":"Yerba mate 1 kg","imageLinkToDownload":"https://img.example/1.jpg",'
               '"imageName":"7790001.jpg","descriptionBrand":"La Hoja","descriptionUnitOfMeasurement":"Kilogramo",'
               '"prices":' + PRECIOS + '}}',
    "7790002": '{"data":{"description":"Sin precios","imageLinkToDownload":null,"imageName":null,'
               '"descriptionBrand":null,"descriptionUnitOfMeasurement":"Unidad","prices":[]}}',
    "7790003": '{ "data": {\n  "description": "Con blancos",\n  "prices": []\n} }',
    "7790004": '{"error":{"message":"barcode not found"}}',
    "7790005": '{"error":{"message":"Clave vencida"}}',
    "7790006": '{"error":{"message":"  "}}',
    "7790007": 'Servicio en mantenimiento',
    "7790008": '{"data":{"description":null,"prices":[]}}',
    "7790010": '<html>{"data":</html>',
    "7790011": '{"data":{"description":"Precio raro","prices":[{"commerce":"X","priceDate":"ayer",'
               '"isAvailable":true,"availableQuantity":1,"currentPrice":1,"url":""}]}}',
    "7790012": '{"data":{"description":"Galletitas de agua","imageLinkToDownload":"https://img.example/12.png",'
               '"imageName":"galletitas/../../fuera.png","descriptionBrand":"Criollitas","descriptionUnitOfMeasurement":"Paquete",'
               '"prices":[{"commerce":"Super Uno","priceDate":"2025-03-14","isAvailable":true,"availableQuantity":4,'
               '"currentPrice":850.5,"url":"https://uno.example/p/12"},{"commerce":"Super Uno","priceDate":"2025-03-15",'
               '"isAvailable":true,"availableQuantity":2,"currentPrice":845,"url":"https://uno.example/p/12b"},'
               '{"commerce":"../Fuera","priceDate":"2025-03-10","isAvailable":false,"availableQuantity":0,'
               '"currentPrice":900,"url":"https://fuera.example"}]}}',
}

# The master base: one-element arrays, a description of blanks (not found), a reply that is no
# JSON and a server error.
MAESTRA = {
    "7790001": '[{"descripcion":"Yerba Mate [Maestra]","descRubro":"Almacen","descMarca":"La Hoja",'
               '"descUnidad":"Kilogramo"}]',
    "7790012": '[{"descripcion":"   ","descRubro":"","descMarca":"","descUnidad":""}]',
    "7790013": 'Servicio en mantenimiento',
}


def png(ancho, alto, color):
    """A plain RGB picture, so that the window has something to decode."""
    fila = b"\x00" + bytes(color) * ancho
    def bloque(tipo, datos):
        return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos))
    return (b"\x89PNG\r\n\x1a\n" + bloque(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 2, 0, 0, 0))
            + bloque(b"IDAT", zlib.compress(fila * alto)) + bloque(b"IEND", b""))

IMAGEN = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00" + bytes(range(256)) + b"\xff\xd9"
ICONO = b"\x00\x00\x01\x00\x01\x00\x10\x10" + bytes(64)


class Manejador(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def responder(self, estado, cuerpo, tipo):
        self.send_response(estado)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)

    def do_GET(self):
        with open(self.server.log, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        ruta = urllib.parse.urlsplit(self.path).path
        partes = ruta.split("/")
        if len(partes) == 3 and partes[1] == "maestra":
            codigo = urllib.parse.unquote(partes[2])
            if codigo == "7790500":
                return self.responder(500, b"error interno", "text/plain")
            if codigo in MAESTRA:
                return self.responder(200, MAESTRA[codigo].encode("utf-8"), "application/json")
            return self.responder(404, b"no encontrado", "text/plain")
        if len(partes) == 3 and partes[1] == "UPC":
            if partes[2] == "779.png":
                return self.responder(200, png(30, 20, (200, 40, 40)), "image/png")
            return self.responder(404, b"no encontrado", "text/plain")
        if len(partes) != 5 or partes[1:3] != ["api", "v1"]:
            return self.responder(404, b"no", "text/plain")
        servicio, valor = partes[3], urllib.parse.unquote(partes[4])
        if servicio == "ProductInfo":
            if valor == "lento":
                time.sleep(3)
            if valor == "7790009":
                return self.responder(500, b"error interno", "text/plain")
            if valor in PRODUCTOS:
                return self.responder(200, PRODUCTOS[valor].encode("utf-8"), "application/json")
        elif servicio == "ProductImage" and valor == "7790001":
            return self.responder(200, IMAGEN, "image/jpeg")
        elif servicio == "ProductImage" and valor == "7790012":
            return self.responder(200, png(120, 160, (230, 190, 90)), "image/png")
        elif servicio == "CommerceFavIcon" and valor != "Nada":
            return self.responder(200, ICONO, "image/x-icon")
        return self.responder(404, b"no encontrado", "text/plain")


def anunciar_puerto(ruta, puerto):
    # Written aside and renamed, so that the test never reads it half-written.
    with open(ruta + ".tmp", "w") as f:
        f.write(str(puerto))
    os.replace(ruta + ".tmp", ruta)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--log", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--puerto-archivo", required=True)
    a = p.parse_args()
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Manejador)
    servidor.log = a.log
    if a.cert:
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(a.cert, a.key)
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    anunciar_puerto(a.puerto_archivo, servidor.server_address[1])
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
