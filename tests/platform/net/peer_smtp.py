"""SMTP peer for the mail tests: aiosmtpd on loopback with AUTH, STARTTLS or implicit TLS.

Every message is saved as <n>.eml (the bytes as received) and <n>.json (envelope and whether
the link was encrypted). Writes its port into the --puerto-archivo file once it accepts
connections; ends on stdin EOF.
"""
import argparse
import asyncio
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def cifrado(server):
    return server.transport.get_extra_info("ssl_object") is not None


def puerto_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Registro:
    def __init__(self, salida, rechazar, callar, cerrar):
        self.salida = salida
        self.rechazar = {r.lower() for r in rechazar}
        self.callar = callar
        self.cerrar = cerrar
        self.n = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.rechazar:
            return "550 5.1.1 Buzon inexistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(self.salida, str(self.n))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                       "tls": cifrado(server)}, f)
        if self.callar:
            # A server that takes the message and never answers its final ".".
            await asyncio.sleep(3600)
        if self.cerrar:
            # A server that takes the message and drops the link without a word.
            server.transport.close()
            await asyncio.sleep(3600)
        return "250 Message accepted"


def anunciar_puerto(ruta, puerto):
    # Written aside and renamed, so that the test never reads it half-written.
    with open(ruta + ".tmp", "w") as f:
        f.write(str(puerto))
    os.replace(ruta + ".tmp", ruta)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--modo", choices=["implicito", "starttls", "plano"], required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--usuario", default="")
    p.add_argument("--salida", required=True)
    p.add_argument("--rechazar", action="append", default=[])
    p.add_argument("--puerto-archivo", required=True)
    p.add_argument("--callar", action="store_true")
    p.add_argument("--cerrar", action="store_true")
    a = p.parse_args()
    clave = os.environ.get("PEER_CLAVE", "")

    def autenticar(server, session, envelope, mechanism, auth_data):
        if not cifrado(server):
            # A password seen on a plain link is recorded: the client must never send one.
            with open(os.path.join(a.salida, "clave_en_claro"), "w") as f:
                f.write(mechanism)
        ok = auth_data.login.decode() == a.usuario and auth_data.password.decode() == clave
        return AuthResult(success=ok, handled=False)

    ctx = None
    if a.modo != "plano":
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.cert, a.key)
    warnings.simplefilter("ignore")
    logging.disable(logging.WARNING)
    kw = dict(authenticator=autenticar if a.usuario else None, auth_require_tls=False,
              auth_required=bool(a.usuario))
    puerto = puerto_libre()
    if a.modo == "implicito":
        c = Controller(Registro(a.salida, a.rechazar, a.callar, a.cerrar), hostname="127.0.0.1", port=puerto,
                       ssl_context=ctx, server_hostname="localhost", **kw)
    else:
        c = Controller(Registro(a.salida, a.rechazar, a.callar, a.cerrar), hostname="127.0.0.1", port=puerto,
                       tls_context=ctx, require_starttls=ctx is not None, **kw)
    c.start()
    anunciar_puerto(a.puerto_archivo, puerto)
    sys.stdin.read()
    c.stop()


if __name__ == "__main__":
    main()
