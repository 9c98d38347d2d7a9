#!/usr/bin/env python3
"""Loopback stand-in for the online service's client-request endpoint, for the client's tests.

Serve mode (the default) listens on a free port of 127.0.0.1 and prints "PORT <n>". Every request
it reads is printed as one line "REQUEST <raw bytes, hex> <decoded request text, hex>", before it
is answered; a request that breaks the client's wire format is also printed as "VIOLATION <text>".
Commands come one a line on standard input:
    answer <function> <mode> <body, hex>   how requests of that function number are answered
    release                                lets a paused answer go on
    quit
Modes: normal (header and body in one write), status500, lower (lower-case "content-length"),
nolength (no length header), half (half the body, then close), silent (no answer), pause<N>
(header and N body bytes, then the rest on "release"), headersplit (the header in two writes,
the second on "release").

The same server stands in for the hub's web service: a request whose target starts with "/tandry/"
is a page request of the hub's web views. It is printed as "PAGE <raw bytes, hex>" and answered
with the page set for its path (the target without the query), a default page for the hub's page
templates and the pages its screens open (HUB_SCREEN_PAGES, the friends picker
"/tandry/friends/?select=yes"), or a 404 page. The seven commands that the hub catches whatever the navigation
("/tandry/account/signal-choose-photo" ...) must never arrive: they are answered 500 and printed as
"VIOLATION". Page commands:
    page <path> <html, hex>                the page for that path
    redirect <path> <location, hex>        a 302 to the location
    drop <path>                            requests for the path are closed without an answer
    status <path> <code> <body, hex>       that status and body for the path
The promotion's requests are served the same way: targets under "/redir/" and "/ZEBOPackages/",
the home page "/" and any path given a page are page requests (a path without one gets a 404).
Folder mode: "--folder DIR" answers a hub request that no page command names from the files of DIR
(see folder_file): the page for "/tandry/friends/" is DIR/tandry/friends/index.html, for
"/tandry/games/compare/uid/42" DIR/tandry/games/compare/uid/42.html; a file NAME@KEY=VALUE.html is
taken ahead of NAME.html when the query holds KEY=VALUE. "@BASE@" in a page becomes the server's
own "http://127.0.0.1:PORT". Files under DIR/icons/ answer "/icons/..." as they are, and so do the
promotion's files under DIR/redir/ and DIR/ZEBOPackages/ (an empty segment of the path is dropped,
so "/ZEBOPackages/RES//FREE/X" is DIR/ZEBOPackages/RES/FREE/X); "/" is DIR/index.html.
"--tls CERT KEY" serves HTTPS with that certificate chain and key (PEM files): each connection's
handshake is made on its own thread, and one that fails is closed without a word. "@BASE@" is then
"https://127.0.0.1:PORT".
"--log FILE" writes every hub request to FILE as it is read, one line each: the method, the target
and, for a POST, the body ("GET /tandry/?from=...", "POST /tandry/messages/send-message
&user_id[]=42&message=hi"); bytes outside printable ASCII, and the backslash, are written as backslash, "x" and two hex digits.
Decode mode: "--decode PACKED..." prints each packed text's decoded bytes in hex, one a line.
Only the standard library is used; every wait has a deadline.
"""
import os
import re
import socket
import ssl
import sys
import threading

ALPHABET = "dC43uKrlxw2SfmnbBzjQcyJoPD8FHWeGZ5hL6gkTstvXUO-A9aY70REVNip_qI1M"
DEADLINE = 30.0
ALLOWED_HEADERS = {"host", "content-type", "content-length"}

HUB_PREFIX = "/tandry/"
PROMOTION_PREFIXES = ("/redir/", "/ZEBOPackages/")
ICON_PREFIX = "/icons/"
HUB_TEMPLATES = {
    "/tandry/": ("Home", "close-window"),
    "/tandry/messages/": ("Inbox", "send-message"),
    "/tandry/friends/": ("Friends", "add-friend"),
    "/tandry/games/": ("Games", "recommend-game"),
    "/tandry/account/edit/": ("Account", "login"),
    "/tandry/friends/add-friends/": ("Add friends", ""),
    "/tandry/info/": ("Info", ""),
    "/tandry/logout": ("Logged out", "login"),
}
# The pages the hub's own screens open (the interaction sheet, the mail and message composers),
# each a path pattern with its title, page variables and links ("@BASE@" is the server's address).
# A GET and a POST get the same page.
HUB_SCREEN_PAGES = [
    (r"/tandry/challenges/create-challenge", "Challenge", "", []),
    (r"/tandry/games/compare/uid/[^/]+", "Compare games", "", []),
    (r"/tandry/account/add-friend/uid/[^/]+", "Friend added", "", []),
    (r"/tandry/friends/evaluate/fid/[^/]+/value/[01]/iDelete=1", "Rated", "", []),
    (r"/tandry/friends/delete-friend/uid/[^/]+", "Friend deleted", "", []),
    (r"/tandry/games/recommend-via-twitter/id/[^/]+", "Recommended", "", []),
    (r"/tandry/games/recommend-via-mail/id/[^/]+", "Recommend", 'var sSubject = "Come and play";', []),
    (r"/tandry/friends/show-invite-email", "Invite friends", 'var sSubject = "Join me";', []),
    (r"/tandry/messages/send-message", "Sending", "var bSent = 1;", []),
    (r"/tandry/messages/sent/iDelete=1", "Message sent", "", []),
]
# The message composer's friends page: the bare answer link closes it, the other adds Bob (42).
HUB_FRIENDS_PICKER = ("Choose friends", "", ["@BASE@/tandry/signal-back", "@BASE@/tandry/signal-back?user_name=Bob&user_id=42"])


def page_html(title, script, links):
    body = "".join('<a href="%s">link</a>' % link for link in links)
    return ('<html><head><title>%s</title><script>%s</script></head><body>%s</body></html>' % (title, script, body)).encode()


def default_page(target):
    """The server's own page for a hub target, or None."""
    path, _, query = target.partition("?")
    if path == "/tandry/friends/" and "select=yes" in query.split("&"):
        return page_html(*HUB_FRIENDS_PICKER)
    if path in HUB_TEMPLATES:
        title, button = HUB_TEMPLATES[path]
        return page_html(title, 'var sButton = "%s";' % button, [])
    for pattern, title, script, links in HUB_SCREEN_PAGES:
        if re.fullmatch(pattern, path):
            return page_html(title, script, links)
    return None


HUB_FORBIDDEN = {
    "/tandry/account/signal-choose-photo",
    "/tandry/account/signal-user-camera",
    "/tandry/account/signal-upload",
    "/tandry/account/signal-download",
    "/tandry/account/facebook-login",
    "/tandry/account/facebook-logout",
    "/tandry/friends/signal-facebook-invite",
}

DEFAULT_ANSWERS = {
    "86": ("normal", b"f|86|r|s|7^a^b^10^c|9^a^b^20^c"),
    "85": ("normal", b"f|85|r|s|"),
    "65": ("normal", b"f|65|r|s|saved-text"),
    "66": ("normal", b"f|66|r|s|"),
    "71": ("normal", b"f|71|r|s|"),
}


def unpack(packed):
    """The packing's inverse: 6-bit groups, least significant bit first; partial bits dropped."""
    bits = 0
    count = 0
    out = bytearray()
    for ch in packed:
        index = ALPHABET.find(ch)
        if index < 0:
            raise ValueError("not a packing character: %r" % ch)
        bits |= index << count
        count += 6
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    return bytes(out)


def log_text(data):
    """Printable ASCII as it is, every other byte (and the backslash) as \\xNN, so a line stays one line."""
    return "".join(chr(b) if 32 <= b < 127 and b != 0x5C else "\\x%02x" % b for b in data)


def folder_file(folder, target):
    """The file of folder that answers target, or None. The target's path maps below the folder
    ("/" ending: index.html, else NAME.html; an icon's path as it is, a promotion file's path as it
    is with its empty segments dropped); a variant NAME@KEY=VALUE.html wins when the query holds
    KEY=VALUE (first such field wins). A path with a "." or ".." segment has no file, nor one
    outside the promotion's with an empty segment."""
    path, _, query = target.partition("?")
    segments = path.split("/")[1:]
    if any(segment in (".", "..") for segment in segments):
        return None
    if path.startswith(PROMOTION_PREFIXES):
        # The promotion's files answer as they are named; the free games' double slash is one.
        relative = "/".join(segment for segment in segments if segment)
        candidate = os.path.join(folder, relative)
        return candidate if relative and os.path.isfile(candidate) else None
    if "" in segments[:-1]:
        return None
    relative = "/".join(segments)
    if relative.endswith("/") or relative == "":
        base = relative + "index"
    elif path.startswith(ICON_PREFIX):
        candidate = os.path.join(folder, relative)
        return candidate if os.path.isfile(candidate) else None
    else:
        base = relative
    for field in query.split("&"):
        if "=" in field and "/" not in field:
            candidate = os.path.join(folder, base + "@" + field + ".html")
            if os.path.isfile(candidate):
                return candidate
    candidate = os.path.join(folder, base + ".html")
    return candidate if os.path.isfile(candidate) else None


class Server:
    def __init__(self, folder=None, log_path=None, tls=None):
        self.folder = folder
        self.tls = None
        if tls:
            self.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.tls.load_cert_chain(tls[0], tls[1])
        self.log = open(log_path, "a", encoding="ascii") if log_path else None
        self.lock = threading.Lock()
        self.answers = dict(DEFAULT_ANSWERS)
        self.pages = {}
        self.release_event = threading.Event()
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.stopping = False

    def emit(self, line):
        with self.lock:
            sys.stdout.write(line + "\n")
            sys.stdout.flush()

    def violation(self, text):
        self.emit("VIOLATION " + text.replace("\n", " "))

    def accept_loop(self):
        self.listener.settimeout(0.5)
        while not self.stopping:
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            threading.Thread(target=self.serve_secured if self.tls else self.serve, args=(connection,), daemon=True).start()

    def serve_secured(self, connection):
        connection.settimeout(DEADLINE)
        try:
            secured = self.tls.wrap_socket(connection, server_side=True)
        except (OSError, ssl.SSLError):
            connection.close()
            return
        self.serve(secured)

    def base(self):
        return b"%s://127.0.0.1:%d" % (b"https" if self.tls else b"http", self.listener.getsockname()[1])

    def read_request(self, connection):
        connection.settimeout(DEADLINE)
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = connection.recv(4096)
            if not chunk:
                return None
            data += chunk
        head, _, rest = data.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        method, target, version = (lines[0].split(" ") + ["", "", ""])[:3]
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name] = value.strip()
        hub = self.is_page(target)
        if not hub:
            for name in headers:
                if name.lower() not in ALLOWED_HEADERS:
                    self.violation("header %s" % name)
        if version != "HTTP/1.1":
            self.violation("version %s" % version)
        body = rest
        if method == "POST":
            length = int(headers.get("Content-length", headers.get("Content-Length", "-1")))
            while len(body) < length:
                chunk = connection.recv(4096)
                if not chunk:
                    break
                body += chunk
            if len(body) != length:
                self.violation("Content-length %d, body %d" % (length, len(body)))
        elif rest:
            self.violation("GET with a body")
        return data[: len(head) + 4] + body, method, target, body

    def is_page(self, target):
        path = target.partition("?")[0]
        with self.lock:
            listed = path in self.pages
        return target.startswith(HUB_PREFIX) or target.startswith(PROMOTION_PREFIXES) or path == "/" or listed

    def decoded_text(self, method, target, body):
        form = body.decode("latin-1") if method == "POST" else target.partition("?")[2]
        fields = dict(pair.partition("=")[::2] for pair in form.split("&") if pair)
        if "b" not in fields or "v" not in fields:
            self.violation("form without b and v: %s" % form)
            return b""
        try:
            return unpack(fields["b"])
        except ValueError as error:
            self.violation(str(error))
            return b""

    def serve(self, connection):
        with connection:
            try:
                request = self.read_request(connection)
            except (OSError, ValueError) as error:
                self.violation("unreadable request: %s" % error)
                return
            if request is None:
                return
            raw, method, target, body = request
            if self.is_page(target) or (self.folder and target.startswith(ICON_PREFIX)):
                self.serve_page(connection, raw, target, method, body)
                return
            text = self.decoded_text(method, target, body)
            function = text.split(b"|")[1].decode("latin-1") if text.count(b"|") >= 1 else ""
            with self.lock:
                mode, answer = self.answers.get(function, self.answers.get("*", ("normal", b"f|0|r|s|")))
            self.emit("REQUEST %s %s" % (raw.hex(), text.hex()))
            try:
                self.answer(connection, mode, answer)
            except OSError:
                pass

    def serve_page(self, connection, raw, target, method_text, request_body):
        path = target.partition("?")[0]
        self.emit("PAGE %s" % raw.hex())
        if self.log:
            line = (method_text + " " + target).encode("latin-1")
            if method_text == "POST":
                line += b" " + request_body
            with self.lock:
                self.log.write(log_text(line) + "\n")
                self.log.flush()
        with self.lock:
            kind, value = self.pages.get(path, (None, None))
        method = raw.split(b" ", 1)[0]
        # The hub posts Facebook data to facebook-login through a URL connection, not a web view.
        if path in HUB_FORBIDDEN and not (method == b"POST" and path == "/tandry/account/facebook-login"):
            self.violation("the hub's command %s reached the server" % path)
            status, body, extra = "500 Internal Server Error", b"<title>Error</title>", b""
        elif kind == "drop":
            return
        elif kind == "redirect":
            status, body, extra = "302 Found", b"", b"Location: " + value + b"\r\n"
        elif kind == "page":
            status, body, extra = "200 OK", value, b""
        elif kind == "status":
            status, body, extra = value[0], value[1], b""
        elif self.folder and folder_file(self.folder, target):
            with open(folder_file(self.folder, target), "rb") as page_file:
                body = page_file.read()
            if path.startswith(ICON_PREFIX) or path.startswith(PROMOTION_PREFIXES):
                extra = b""
            else:
                body = body.replace(b"@BASE@", self.base())
            status, extra = "200 OK", b""
        elif default_page(target) is not None:
            body = default_page(target).replace(b"@BASE@", self.base())
            status, extra = "200 OK", b""
        else:
            status, body, extra = "404 Not Found", b"<title>Not found</title>", b""
        head = b"HTTP/1.1 " + status.encode() + b"\r\nContent-Type: text/html; charset=utf-8\r\n" + extra
        head += b"Content-Length: %d\r\nConnection: close\r\n\r\n" % len(body)
        try:
            connection.sendall(head + body)
        except OSError:
            pass

    def wait_release(self):
        released = self.release_event.wait(DEADLINE)
        self.release_event.clear()
        return released

    def answer(self, connection, mode, body):
        header = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body)
        if mode == "normal":
            connection.sendall(header + body)
        elif mode == "status500":
            connection.sendall(b"HTTP/1.1 500 Internal Server Error\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
        elif mode == "lower":
            connection.sendall(b"HTTP/1.1 200 OK\r\ncontent-length: %d\r\n\r\n" % len(body) + body)
        elif mode == "nolength":
            connection.sendall(b"HTTP/1.1 200 OK\r\n\r\n" + body)
        elif mode == "half":
            connection.sendall(header + body[: len(body) // 2])
        elif mode.startswith("pause"):
            first = int(mode[len("pause"):])
            connection.sendall(header + body[:first])
            if self.wait_release():
                connection.sendall(body[first:])
        elif mode == "headersplit":
            connection.sendall(header[:10])
            if self.wait_release():
                connection.sendall(header[10:] + body)
        elif mode == "silent":
            pass
        else:
            self.violation("unknown mode %s" % mode)
            return
        if mode in ("silent", "lower", "nolength", "status500", "normal") or mode.startswith("pause"):
            # Keep the connection until the client closes it (the client closes it itself).
            connection.settimeout(DEADLINE)
            try:
                while connection.recv(4096):
                    pass
            except OSError:
                pass

    def command_loop(self):
        for line in sys.stdin:
            words = line.split()
            if not words:
                continue
            if words[0] == "answer" and len(words) >= 3:
                body = bytes.fromhex(words[3]) if len(words) > 3 else b""
                with self.lock:
                    self.answers[words[1]] = (words[2], body)
                self.emit("OK")
            elif words[0] in ("page", "redirect") and len(words) >= 2:
                value = bytes.fromhex(words[2]) if len(words) > 2 else b""
                with self.lock:
                    self.pages[words[1]] = (words[0], value)
                self.emit("OK")
            elif words[0] == "status" and len(words) >= 3:
                body = bytes.fromhex(words[3]) if len(words) > 3 else b""
                with self.lock:
                    self.pages[words[1]] = ("status", ("%s Status" % words[2], body))
                self.emit("OK")
            elif words[0] == "drop" and len(words) == 2:
                with self.lock:
                    self.pages[words[1]] = ("drop", b"")
                self.emit("OK")
            elif words[0] == "release":
                self.release_event.set()
                self.emit("OK")
            elif words[0] == "quit":
                break
        self.stopping = True
        self.listener.close()


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--decode":
        for packed in sys.argv[2:]:
            print(unpack(packed).hex())
        return 0
    folder = None
    log_path = None
    tls = None
    arguments = sys.argv[1:]
    while arguments:
        option = arguments.pop(0)
        if option == "--tls" and len(arguments) >= 2:
            tls = (arguments.pop(0), arguments.pop(0))
        elif option in ("--folder", "--log") and arguments:
            value = arguments.pop(0)
            if option == "--folder":
                folder = value
            else:
                log_path = value
        else:
            sys.stderr.write("tandry_test_server: unknown option %s\n" % option)
            return 2
    if folder and not os.path.isdir(folder):
        sys.stderr.write("tandry_test_server: %s is not a folder\n" % folder)
        return 2
    server = Server(folder, log_path, tls)
    server.emit("PORT %d" % server.listener.getsockname()[1])
    threading.Thread(target=server.accept_loop, daemon=True).start()
    server.command_loop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
