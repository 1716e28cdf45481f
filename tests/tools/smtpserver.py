#!/usr/bin/env python3
"""A mail server for the tests of eposta, on 127.0.0.1 only.

Usage: smtpserver.py CERT KEY OUTDIR USER PASSWORD

Listens with TLS from the first byte (SMTPS) on one port and with a
mandatory STARTTLS on another, takes only USER/PASSWORD, and writes every
message it accepts into OUTDIR as msg-N.json: the envelope (MAIL FROM, each
RCPT TO command) and what Python's own MIME parser reads from the data.
Prints "READY <smtps port> <starttls port>" and runs until its standard
input is closed.
"""
import email
import email.policy
import hashlib
import json
import os
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

cert, key, outdir, user, password = sys.argv[1:6]
lock = threading.Lock()
counter = [0]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login == user.encode() and auth_data.password == password.encode())
    return AuthResult(success=ok)


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        envelope.rcpt_tos.append(address)
        envelope.__dict__.setdefault("rcpt_commands", []).append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.original_content or envelope.content,
                                       policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_commands": envelope.__dict__.get("rcpt_commands", []),
            "tls": session.ssl is not None or server.transport.get_extra_info("sslcontext") is not None,
            "authenticated": bool(session.authenticated),
            "is_multipart": msg.is_multipart(),
            "subject": str(msg["subject"]),
            "from": str(msg["from"]),
            "to": str(msg["to"]),
            "defects": [type(d).__name__ for part in msg.walk() for d in part.defects],
        }
        body = msg.get_body(preferencelist=("plain",))
        record["text"] = body.get_content() if body is not None else None
        record["attachments"] = [
            {"filename": part.get_filename(),
             "sha256": hashlib.sha256(part.get_payload(decode=True)).hexdigest()}
            for part in msg.iter_attachments()
        ]
        with lock:
            counter[0] += 1
            path = os.path.join(outdir, "msg-%d.json" % counter[0])
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(path + ".part", path)
        return "250 Message accepted"


def context():
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    return ctx


common = dict(hostname="127.0.0.1", authenticator=authenticator, auth_required=True)
# On the SMTPS port the whole session is TLS already (aiosmtpd only counts
# STARTTLS as TLS for its own AUTH rule).
smtps = Controller(Handler(), port=free_port(), ssl_context=context(), auth_require_tls=False, **common)
starttls = Controller(Handler(), port=free_port(), tls_context=context(), require_starttls=True,
                      auth_require_tls=True, **common)
smtps.start()
starttls.start()
print("READY %d %d" % (smtps.port, starttls.port), flush=True)
try:
    sys.stdin.read()
finally:
    smtps.stop()
    starttls.stop()
