#!/usr/bin/env python3
"""FTP peer for the tests: serves a folder on 127.0.0.1 with a read-write and a read-only user.

Writes its port into the --puerto-archivo file once it listens. --sin-mlsd hides MLSD/MLST so that clients list with LIST;
--mudo accepts connections and never answers (for time-outs).
"""
import argparse
import logging
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def anunciar_puerto(ruta, puerto):
    # Written aside and renamed, so that the test never reads it half-written.
    with open(ruta + ".tmp", "w") as f:
        f.write(str(puerto))
    os.replace(ruta + ".tmp", ruta)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--home", required=True)
    p.add_argument("--sin-mlsd", action="store_true")
    p.add_argument("--mudo", action="store_true")
    p.add_argument("--puerto-archivo", required=True)
    a = p.parse_args()

    if a.mudo:
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        s.listen(5)
        anunciar_puerto(a.puerto_archivo, s.getsockname()[1])
        abiertas = []
        while True:
            c, _ = s.accept()
            abiertas.append(c)

    autorizador = DummyAuthorizer()
    autorizador.add_user("escritor", "clave-escritor", a.home, perm="elradfmwMT")
    autorizador.add_user("lector", "clave-lector", a.home, perm="elr")

    class Manejador(FTPHandler):
        pass

    Manejador.authorizer = autorizador
    Manejador.banner = "Servidor de pruebas listo"
    Manejador.permit_foreign_addresses = False
    Manejador.auth_failed_timeout = 0
    if a.sin_mlsd:
        Manejador.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

    logging.basicConfig(level=logging.WARNING)
    servidor = FTPServer(("127.0.0.1", 0), Manejador)
    anunciar_puerto(a.puerto_archivo, servidor.socket.getsockname()[1])
    servidor.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
