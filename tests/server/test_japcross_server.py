#!/usr/bin/python3
"""The game server (japcross-server of the build) spoken to in raw FTP, the way a hostile or broken
client would: commands the game never sends, stalled transfers, limits, accounts, moderation, TLS.

Run by ctest with JAPCROSS_SERVER (the server of the build) and JAPCROSS_GAMES (the built starter
puzzles) in the environment.
"""

import ftplib
import io
import os
import re
import socket
import ssl
import stat
import subprocess
import tempfile
import time
import unittest

SERVER = os.environ["JAPCROSS_SERVER"]
GAMES = os.environ["JAPCROSS_GAMES"]
FOLDER = "GAMES/NONOGRAM/UP_GAMES"
WAIT = 60  # a limit for a hung server, never a measure of speed


def puzzle_bytes():
    names = sorted(name for name in os.listdir(GAMES) if name.endswith(".cwg"))
    with open(os.path.join(GAMES, names[0]), "rb") as source:
        return source.read()


class Server:
    """japcross-server on 127.0.0.1 and a free port, in a temporary folder of its own."""

    def __init__(self, *arguments):
        self.dir = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.dir.name, "root")
        self.private = os.path.join(self.dir.name, "private")
        self.log_path = os.path.join(self.dir.name, "server.log")
        self.log_file = open(self.log_path, "wb")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", SERVER, "--root", self.root, "--private", self.private, "--address", "127.0.0.1",
             "--port", "0"] + list(arguments), stdout=self.log_file, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            found = re.search(r"слушаю 127\.0\.0\.1:(\d+)", self.log())
            if found:
                self.port = int(found.group(1))
                return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.stop()
        raise AssertionError("the server did not start: " + self.log())

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as source:
            return source.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log_file.close()

    def close(self):
        self.stop()
        self.dir.cleanup()

    def files(self):
        """Every file under the server's folders, relative to them; the log left out."""
        found = []
        for top, _, names in os.walk(self.dir.name):
            for name in names:
                path = os.path.join(top, name)
                if path != self.log_path:
                    found.append(os.path.relpath(path, self.dir.name))
        return sorted(found)

    def published(self, name):
        with open(os.path.join(self.root, FOLDER, name), "rb") as source:
            return source.read()

    def ftp(self, user="anonymous", password="", tls_context=None, cwd=FOLDER):
        session = ftplib.FTP_TLS(context=tls_context, timeout=WAIT) if tls_context else ftplib.FTP(timeout=WAIT)
        session.encoding = "utf-8"
        session.connect("127.0.0.1", self.port)
        if tls_context:
            session.auth()
        session.login(user, password)
        if cwd:
            session.cwd(cwd)
        return session


def store(session, name, data):
    """The final reply of STOR name, or the error reply that ended it."""
    try:
        return session.storbinary("STOR " + name, io.BytesIO(data))
    except ftplib.all_errors as error:
        return str(error)


class ServerTest(unittest.TestCase):
    def start(self, *arguments):
        server = Server(*arguments)
        self.addCleanup(server.close)
        return server

    def test_commands_that_could_reach_outside_or_change_a_puzzle_are_refused(self):
        server = self.start()
        good = puzzle_bytes()
        session = server.ftp()
        self.assertIn("опубликован", store(session, "Первый.cwg", good))
        table = [
            ("STOR ../../Выше.cwg", lambda: store(session, "../../Выше.cwg", good), "содержит путь"),
            ("STOR /Корень.cwg", lambda: store(session, "/Корень.cwg", good), "содержит путь"),
            ("STOR with a backslash", lambda: store(session, "a\\b.cwg", good), "содержит путь"),
            ("STOR with a control character", lambda: store(session, "a\x01b.cwg", good), "недопустимые символы"),
            ("STOR over a puzzle", lambda: store(session, "Первый.cwg", b"\0" * 64), "уже есть"),
            ("APPE to a puzzle", lambda: session.storbinary("APPE Первый.cwg", io.BytesIO(good)), "550"),
            ("STOU", lambda: session.storbinary("STOU", io.BytesIO(good)), "под их собственными именами"),
            ("REST then STOR", lambda: session.storbinary("STOR Второй.cwg", io.BytesIO(good), rest=10),
             "Продолжить прерванную отправку нельзя"),
            ("DELE", lambda: session.delete("Первый.cwg"), "550"),
            ("RNFR", lambda: session.rename("Первый.cwg", "Другой.cwg"), "550"),
            ("MKD", lambda: session.mkd("Папка"), "550"),
            ("SITE CHMOD", lambda: session.sendcmd("SITE CHMOD 777 Первый.cwg"), "550"),
            ("RETR outside the root", lambda: session.retrbinary("RETR ../../../../../../etc/passwd", print), "550"),
            ("CWD outside the root", lambda: session.cwd("../../../.."), None),
        ]
        for case, command, answer in table:
            with self.subTest(case):
                try:
                    reply = command()
                except ftplib.all_errors as error:
                    reply = str(error)
                if answer is None:
                    # The root is as far up as a session can go.
                    self.assertEqual(session.pwd(), "/")
                    session.cwd(FOLDER)
                else:
                    self.assertIn(answer, reply)
        session.quit()
        self.assertEqual(server.files(), ["root/" + FOLDER + "/Первый.cwg"])
        self.assertEqual(server.published("Первый.cwg"), good)

    def test_a_stalled_upload_is_cut_off_and_leaves_nothing(self):
        server = self.start("--stall-timeout", "1")
        session = server.ftp()
        session.voidcmd("TYPE I")
        data = session.transfercmd("STOR Медленный.cwg")
        data.sendall(puzzle_bytes()[:20])
        # Nothing more comes; the server ends the transfer and the session.
        session.sock.settimeout(WAIT)
        reply = session.getline()
        self.assertTrue(reply.startswith("421"), reply)
        self.assertIn("Передача остановилась", reply)
        data.close()
        deadline = time.monotonic() + WAIT
        while "отказ «Медленный.cwg»" not in server.log() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertIn("отказ «Медленный.cwg»", server.log())
        self.assertEqual(server.files(), [])

    def test_a_name_being_received_is_not_taken_by_a_second_upload(self):
        server = self.start()
        good = puzzle_bytes()
        first = server.ftp()
        first.voidcmd("TYPE I")
        data = first.transfercmd("STOR Один.cwg")
        data.sendall(good[:50])
        second = server.ftp()
        self.assertIn("уже есть", store(second, "Один.cwg", good))
        data.sendall(good[50:])
        data.close()
        self.assertIn("опубликован", first.voidresp())
        self.assertEqual(server.published("Один.cwg"), good)

    def test_limits_per_address(self):
        server = self.start("--connections-per-address", "2", "--uploads-per-hour", "2", "--idle-timeout", "1")
        good = puzzle_bytes()
        one, two = server.ftp(), server.ftp()
        with self.assertRaises(ftplib.error_temp) as refused:
            server.ftp()
        self.assertIn("Слишком много соединений с вашего адреса", str(refused.exception))
        self.assertIn("опубликован", store(one, "А.cwg", good))
        self.assertIn("опубликован", store(two, "Б.cwg", good))
        self.assertIn("за последний час уже отправлено 2", store(one, "В.cwg", good))
        # A session that says nothing is closed.
        two.sock.settimeout(WAIT)
        self.assertTrue(two.getline().startswith("421"))
        self.assertIn("отказ «В.cwg»", server.log())
        self.assertIn("отказ в соединении (127.0.0.1)", server.log())

    def test_accounts_hold_salted_hashes_and_let_their_authors_in(self):
        accounts = os.path.join(tempfile.mkdtemp(), "accounts")
        self.addCleanup(lambda: os.path.exists(accounts) and os.unlink(accounts))

        def add(user, password):
            return subprocess.run(["/usr/bin/python3", SERVER, "add-user", "--accounts", accounts, user],
                                  input=password + "\n", capture_output=True, text=True, timeout=WAIT)

        self.assertEqual(add("anna", "общий пароль").returncode, 0)
        self.assertEqual(add("boris", "общий пароль").returncode, 0)
        for bad in ("anonymous", "../x", "имя"):
            with self.subTest(bad):
                self.assertNotEqual(add(bad, "пароль").returncode, 0)
        text = open(accounts, encoding="utf-8").read()
        self.assertNotIn("общий пароль", text)
        hashes = dict(line.split(":", 1) for line in text.splitlines() if not line.startswith("#"))
        self.assertEqual(sorted(hashes), ["anna", "boris"])
        self.assertNotEqual(hashes["anna"], hashes["boris"], "each password has its own salt")
        self.assertEqual(stat.S_IMODE(os.stat(accounts).st_mode), 0o600)

        server = self.start("--accounts", accounts)
        session = server.ftp("anna", "общий пароль")
        self.assertIn("опубликован", store(session, "Анна.cwg", puzzle_bytes()))
        session.quit()
        self.assertIn("опубликован «Анна.cwg» (127.0.0.1, anna)", server.log())
        for user, password in (("anna", "не тот"), ("nobody", "общий пароль")):
            with self.subTest(user):
                with self.assertRaises(ftplib.error_perm):
                    server.ftp(user, password)
        # A changed password holds at once; the old one no longer does.
        self.assertIn("изменён", add("anna", "новый").stdout)
        server.ftp("anna", "новый").quit()
        with self.assertRaises(ftplib.error_perm):
            server.ftp("anna", "общий пароль")

    def test_moderation_publishes_only_what_is_approved(self):
        server = self.start("--moderate")
        good = puzzle_bytes()
        session = server.ftp()
        self.assertIn("когда его одобрит модератор", store(session, "Ждёт.cwg", good))
        self.assertIn("когда его одобрит модератор", store(session, "Лишний.cwg", good))
        self.assertIn("уже есть", store(session, "Ждёт.cwg", good))
        self.assertEqual(session.nlst(), [])

        def command(*words):
            return subprocess.run(["/usr/bin/python3", SERVER] + list(words) + ["--root", server.root, "--private",
                                  server.private], capture_output=True, text=True, timeout=WAIT)

        self.assertEqual(command("pending").stdout.split(), ["Ждёт.cwg", "Лишний.cwg"])
        self.assertEqual(command("approve", "Ждёт.cwg").returncode, 0)
        self.assertEqual(command("reject", "Лишний.cwg").returncode, 0)
        self.assertNotEqual(command("approve", "Ждёт.cwg").returncode, 0)
        self.assertNotEqual(command("approve", "../root/x.cwg").returncode, 0)
        self.assertEqual(session.nlst(), ["Ждёт.cwg"])
        self.assertEqual(server.files(), ["root/" + FOLDER + "/Ждёт.cwg"])
        self.assertEqual(server.published("Ждёт.cwg"), good)

    def test_with_tls_a_password_goes_only_over_tls(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        key, certificate = os.path.join(work.name, "key.pem"), os.path.join(work.name, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-keyout", key,
                        "-out", certificate, "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, capture_output=True, timeout=WAIT)
        accounts = os.path.join(work.name, "accounts")
        subprocess.run(["/usr/bin/python3", SERVER, "add-user", "--accounts", accounts, "anna"], input="слово\n",
                       text=True, check=True, capture_output=True, timeout=WAIT)
        server = self.start("--certificate", certificate, "--key", key, "--accounts", accounts)
        with self.assertRaises(ftplib.error_perm) as clear:
            server.ftp("anna", "слово")
        self.assertIn("только по защищённому соединению", str(clear.exception))
        context = ssl.create_default_context(cafile=certificate)
        session = server.ftp("anna", "слово", tls_context=context)
        with self.assertRaises(ftplib.error_perm) as private:
            session.prot_p()
        self.assertTrue(str(private.exception).startswith("536"))
        self.assertIn("опубликован", store(session, "Тайный.cwg", puzzle_bytes()))
        # Anonymous players need no TLS.
        self.assertEqual(server.ftp().nlst(), ["Тайный.cwg"])

    def test_the_private_folder_may_not_lie_inside_the_served_one(self):
        with tempfile.TemporaryDirectory() as top:
            run = subprocess.run(["/usr/bin/python3", SERVER, "--root", top, "--private", os.path.join(top, "inner"),
                                  "--port", "0"], capture_output=True, text=True, timeout=WAIT)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("должна лежать вне", run.stderr)


if __name__ == "__main__":
    # Sessions that the server cut off are left to the collector; that is no fault of the server's.
    unittest.main(warnings="ignore")
