#!/usr/bin/python3
"""A real FTP server for the tests: pyftpdlib on 127.0.0.1, a free port, one folder.

Users: "anonymous" may read only; "writer" with the password given by --password may also write.
Prints "PORT <number>" once it listens. Writes one line per session event to --log, so that tests
can see the commands (without arguments), log-ins, closed sessions and received files. --extra-names adds names (one per line, as
Python string escapes) to every name listing, names that no real folder can hold, such as "a/b".
"""

import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--extra-names")
    parser.add_argument("--limit", type=int, default=0, help="bytes per second on data connections")
    parser.add_argument("--refuse-size", action="store_true", help="answer SIZE with 550")
    parser.add_argument("--stall-after", type=int, default=-1,
                        help="a file sent sends this many bytes, then nothing more")
    args = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    log = open(args.log, "a", buffering=1, encoding="utf-8")

    extra = []
    if args.extra_names:
        with open(args.extra_names, encoding="utf-8") as names:
            extra = [line.rstrip("\n").encode("latin-1", "backslashreplace").decode("unicode_escape")
                     for line in names if line.strip()]

    class ListingFS(AbstractedFS):
        def listdir(self, path):
            return list(super().listdir(path)) + extra

    class Handler(FTPHandler):
        # A refused log-in is answered at once, not after a pause that looks like a time-out.
        auth_failed_timeout = 0
        abstracted_fs = ListingFS

        def pre_process_command(self, line, cmd, arg):
            # The command's name; the argument only of commands that name files or folders, since
            # another may be a password.
            if cmd in ("RETR", "STOR", "CWD"):
                log.write("cmd %s %s\n" % (cmd, arg))
            else:
                log.write("cmd %s\n" % cmd)
            super().pre_process_command(line, cmd, arg)

        def ftp_SIZE(self, path):
            if args.refuse_size:
                self.respond("502 SIZE not told.")
                return None
            return super().ftp_SIZE(path)

        def on_login(self, username):
            log.write("login %s\n" % username)

        def on_login_failed(self, username, password):
            log.write("login-failed %s\n" % username)

        def on_disconnect(self):
            log.write("disconnect\n")

        def on_file_received(self, file):
            log.write("received %s\n" % file)

        def on_incomplete_file_received(self, file):
            log.write("incomplete %s\n" % file)

    if args.limit > 0:
        class Dtp(ThrottledDTPHandler):
            read_limit = args.limit
            write_limit = args.limit
        Handler.dtp_handler = Dtp

    if args.stall_after >= 0:
        from pyftpdlib.handlers import DTPHandler

        class StallingDtp(DTPHandler):
            def use_sendfile(self):
                return False

            def send(self, data):
                if getattr(self, "file_obj", None) is None:
                    return super().send(data)  # a listing
                left = args.stall_after - self.tot_bytes_sent
                if left <= 0:
                    self.del_channel()  # keeps the connection open, sends no more
                    return 0
                return super().send(data[:left])
        Handler.dtp_handler = StallingDtp

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(args.root, perm="elr")
    authorizer.add_user("writer", args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer

    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever(handle_exit=True)
    finally:
        server.close_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
