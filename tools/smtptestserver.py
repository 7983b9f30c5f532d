#!/usr/bin/python3
"""A loopback SMTP server for the mail tests and the demo, on Debian's aiosmtpd.

Listens on 127.0.0.1 at a port the system chooses and prints "port N" once it
accepts connections. Every accepted mail is written to the mailbox folder as
NNNN.eml (the message bytes as received, dot-stuffing undone) beside NNNN.json
(envelope sender, receivers, authenticated user), and "mail PATH" is printed.
With --user the first line of standard input is the password and AUTH LOGIN
and PLAIN are offered and required. The server ends when standard input
closes or on SIGTERM.

  --tls starttls|implicit   with --cert and --key (PEM)
  --refuse ADDRESS          RCPT TO of that address gets 550 (repeatable)
  --mechanisms LOGIN,PLAIN  the AUTH mechanisms offered
"""

import argparse
import asyncio
import json
import os
import signal
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Mailbox:
    def __init__(self, folder, refused, implicit_tls):
        self.folder = folder
        self.implicit_tls = implicit_tls
        self.refused = set(refused)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%04d" % self.count)
        user = None
        if session.auth_data is not None and isinstance(session.auth_data, LoginPassword):
            user = session.auth_data.login.decode("utf-8", "replace")
        meta = {"from": envelope.mail_from, "to": envelope.rcpt_tos, "user": user,
                "tls": session.ssl is not None or self.implicit_tls}
        # Written under a temporary name first: a reader that sees the file
        # sees all of it.
        for suffix, data in ((".eml", envelope.original_content),
                             (".json", json.dumps(meta).encode("utf-8"))):
            with open(base + suffix + ".part", "wb") as out:
                out.write(data)
            os.replace(base + suffix + ".part", base + suffix)
        print("mail %s.eml" % base, flush=True)
        return "250 OK queued"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mailbox", required=True)
    parser.add_argument("--tls", choices=["starttls", "implicit"])
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--mechanisms", default="LOGIN,PLAIN")
    args = parser.parse_args()

    password = None
    if args.user is not None:
        password = sys.stdin.buffer.readline().rstrip(b"\n")

    context = None
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (args.user is not None and isinstance(auth_data, LoginPassword)
              and auth_data.login == args.user.encode("utf-8") and auth_data.password == password)
        # handled=False: aiosmtpd itself answers a failure with 535.
        return AuthResult(success=ok, handled=ok, auth_data=auth_data if ok else None)

    offered = {m.strip().upper() for m in args.mechanisms.split(",") if m.strip()}
    excluded = {"LOGIN", "PLAIN"} - offered if args.user is not None else {"LOGIN", "PLAIN"}

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    handler = Mailbox(args.mailbox, args.refuse, args.tls == "implicit")

    def factory():
        return SMTP(handler, hostname="brennix-test", loop=loop,
                    tls_context=context if args.tls == "starttls" else None,
                    require_starttls=args.tls == "starttls",
                    # AUTH is offered in clear only where the test asks for it.
                    auth_require_tls=args.tls == "starttls" or args.user is None,
                    auth_required=args.user is not None,
                    auth_exclude_mechanism=excluded,
                    authenticator=authenticate if args.user is not None else None)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    server = loop.run_until_complete(
        loop.create_server(factory, sock=listener, ssl=context if args.tls == "implicit" else None))
    print("port %d" % listener.getsockname()[1], flush=True)

    stop = loop.create_future()

    def stdin_closed():
        if not os.read(sys.stdin.fileno(), 4096) and not stop.done():
            stop.set_result(None)

    loop.add_reader(sys.stdin.fileno(), stdin_closed)
    loop.add_signal_handler(signal.SIGTERM, lambda: stop.done() or stop.set_result(None))
    loop.run_until_complete(stop)
    server.close()
    loop.run_until_complete(server.wait_closed())


if __name__ == "__main__":
    main()
