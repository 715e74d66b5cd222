#!/usr/bin/env python3
"""A scriptable stand-in for the UNIX host of the terminal client.

It listens on one address and port, checks the client's rlogin-style
greeting and answers it, plays the login dialogue and then a scripted
session. Everything the client sends is recorded. See README.md.
"""

import argparse
import os
import re
import socket
import struct
import sys
import time

import flood
import hosttransfer

GREETING = b"\0\0\0wyse/9600\0"
LOCAL_GREETING = b"\0\0\0\0  "
LAST_LOGIN = b"Last login: Mon Dec 21 03:00:00 2026 from demohost\r\n"


class ScriptError(Exception):
    pass


class SessionEnded(Exception):
    """The client closed the connection."""


class LoginAbandoned(Exception):
    """The client closed the connection after a refused login (allowed)."""


def unescape(text, where):
    """C-style escapes: \\r \\n \\t \\e \\0 \\a \\b \\f \\v \\\\ \\" \\xHH \\ooo."""
    simple = {"r": 13, "n": 10, "t": 9, "e": 27, "a": 7, "b": 8, "f": 12, "v": 11,
              "\\": 92, '"': 34, "'": 39}
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode("latin-1")
            i += 1
            continue
        i += 1
        if i >= len(text):
            raise ScriptError(f"{where}: lone backslash")
        c = text[i]
        if c in simple:
            out.append(simple[c])
            i += 1
        elif c == "x":
            digits = text[i + 1:i + 3]
            if len(digits) != 2 or any(d not in "0123456789abcdefABCDEF" for d in digits):
                raise ScriptError(f"{where}: \\x needs two hex digits")
            out.append(int(digits, 16))
            i += 3
        elif c in "01234567":
            j = i
            while j < len(text) and j < i + 3 and text[j] in "01234567":
                j += 1
            value = int(text[i:j], 8)
            if value > 255:
                raise ScriptError(f"{where}: octal escape above 377")
            out.append(value)
            i = j
        else:
            raise ScriptError(f"{where}: unknown escape \\{c}")
    return bytes(out)


def parse_quoted(rest, where):
    rest = rest.strip()
    if len(rest) < 2 or rest[0] != '"' or rest[-1] != '"':
        raise ScriptError(f"{where}: expected a quoted string")
    body = rest[1:-1]
    # An unescaped quote inside the string is an error.
    i = 0
    while i < len(body):
        if body[i] == "\\":
            i += 2
            continue
        if body[i] == '"':
            raise ScriptError(f"{where}: stray quote")
        i += 1
    return unescape(body, where)


def parse_script(path):
    """A list of (line number, command, argument)."""
    commands = []
    with open(path, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            where = f"{path}:{number}"
            word, _, rest = line.partition(" ")
            if word in ("send", "expect", "urgent"):
                commands.append((number, word, parse_quoted(rest, where)))
            elif word in ("pause", "flood", "watch"):
                try:
                    ms = int(rest.strip())
                except ValueError:
                    raise ScriptError(f"{where}: {word} needs milliseconds") from None
                if ms < 0:
                    raise ScriptError(f"{where}: {word} needs milliseconds")
                commands.append((number, word, ms))
            elif word == "transfer":
                commands.append((number, word, parse_transfer(rest, where)))
            elif word in ("drop", "reset") and not rest.strip():
                commands.append((number, word, None))
            elif word == "label" and LABEL.fullmatch(rest.strip()):
                commands.append((number, word, rest.strip()))
            elif word == "choose":
                commands.append((number, word, parse_choices(rest, where)))
            else:
                raise ScriptError(f"{where}: unknown command {line!r}")
    labels = set()
    for number, word, argument in commands:
        if word == "label":
            if argument in labels:
                raise ScriptError(f"{path}:{number}: label {argument} twice")
            labels.add(argument)
    for number, word, argument in commands:
        if word == "choose":
            for _, label in argument:
                if label not in labels:
                    raise ScriptError(f"{path}:{number}: no label {label}")
    return commands


LABEL = re.compile(r"[A-Za-z_][A-Za-z0-9_-]*")
CHOICE = re.compile(r'\s*"((?:[^"\\]|\\.)*)"\s+([A-Za-z_][A-Za-z0-9_-]*)\s*')


def parse_choices(rest, where):
    """choose "TEXT" LABEL ["TEXT" LABEL ...]: a list of (text, label)."""
    choices = []
    at = 0
    while at < len(rest):
        match = CHOICE.match(rest, at)
        if not match:
            raise ScriptError(f"{where}: choose needs pairs of a quoted string and a label")
        text = unescape(match.group(1), where)
        if not text:
            raise ScriptError(f"{where}: choose needs a non-empty string")
        choices.append((text, match.group(2)))
        at = match.end()
    if not choices:
        raise ScriptError(f"{where}: choose needs pairs of a quoted string and a label")
    return choices


def parse_transfer(rest, where):
    """transfer send|receive LOCAL PCNAME [mode=M] [compressed] [announce=expanded] [paced] [bare] [fault=KIND@BLOCK]"""
    words = rest.split()
    if len(words) < 3 or words[0] not in ("send", "receive"):
        raise ScriptError(f"{where}: transfer needs send|receive, a local file and the PC's name")
    options = {"direction": words[0], "local": words[1], "pc_name": words[2]}
    for word in words[3:]:
        key, _, value = word.partition("=")
        if key == "mode" and value in hosttransfer.MODES:
            options["mode"] = value
        elif key in ("compressed", "paced", "bare") and not value:
            options[key] = True
        elif key == "announce" and value == "expanded":
            options["announce_expanded"] = True
        elif key == "fault":
            kind, _, block = value.partition("@")
            if kind not in hosttransfer.FAULTS or not block.isdigit():
                raise ScriptError(f"{where}: fault needs KIND@BLOCK, KIND one of {', '.join(hosttransfer.FAULTS)}")
            options["fault"], options["fault_block"] = kind, int(block)
        else:
            raise ScriptError(f"{where}: unknown transfer option {word!r}")
    return options


class Session:
    def __init__(self, conn, record, timeout, fixed_listener=None):
        self.fixed_listener = fixed_listener
        self.conn = conn
        self.record = record
        self.timeout = timeout
        self.received = b""  # not yet matched by an expect

    def read_some(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError
        self.conn.settimeout(remaining)
        data = self.conn.recv(4096)
        if not data:
            raise SessionEnded
        if self.record:
            self.record.write(data)
            self.record.flush()
        self.received += data

    def read_exact(self, count):
        deadline = time.monotonic() + self.timeout
        while len(self.received) < count:
            self.read_some(deadline)
        data, self.received = self.received[:count], self.received[count:]
        return data

    def read_line(self):
        """The next non-empty line ended by CR or LF, without its end."""
        deadline = time.monotonic() + self.timeout
        while True:
            for i, b in enumerate(self.received):
                if b in (13, 10):
                    line, self.received = self.received[:i], self.received[i + 1:]
                    if line:
                        return line
                    break
            else:
                self.read_some(deadline)

    def expect(self, text):
        deadline = time.monotonic() + self.timeout
        while text not in self.received:
            self.read_some(deadline)
        end = self.received.index(text) + len(text)
        self.received = self.received[end:]

    def choose(self, choices):
        """Waits for the first of the choices' texts to arrive; returns its label."""
        deadline = time.monotonic() + self.timeout
        while True:
            found = [(self.received.find(text), -len(text), text, label) for text, label in choices]
            found = [f for f in found if f[0] >= 0]
            if found:
                at, _, text, label = min(found)
                self.received = self.received[at + len(text):]
                return label
            self.read_some(deadline)

    def send(self, data, flags=0):
        self.conn.sendall(data, flags)

    def drain(self):
        """Records what the client still sends until it closes."""
        deadline = time.monotonic() + self.timeout
        try:
            while True:
                self.read_some(deadline)
        except (SessionEnded, TimeoutError, ConnectionError):
            pass


def check_greeting(session):
    first = session.read_exact(4)
    if first == LOCAL_GREETING[:4]:
        greeting = first + session.read_exact(2)
        expected = LOCAL_GREETING
    else:
        greeting = first + session.read_exact(len(GREETING) - 4)
        expected = GREETING
    if greeting != expected:
        raise ScriptError(f"bad greeting {greeting!r}")
    session.send(b"\0")


def play_login(session, user, password, close_after_incorrect=False, last_login=True):
    refused = False
    while True:
        try:
            session.send(b"login: ")
            name = session.read_line()
            session.send(b"\r\nPassword:")
            given = session.read_line()
        except (SessionEnded, ConnectionError):
            if refused and close_after_incorrect:
                raise LoginAbandoned from None
            raise
        if (user is None or name == user) and (password is None or given == password):
            session.send(b"\r\n" + (LAST_LOGIN if last_login else b""))
            return
        session.send(b"\r\nLogin incorrect\r\n")
        refused = True


def play_script(session, commands):
    labels = {argument: index for index, (_, word, argument) in enumerate(commands) if word == "label"}
    next_index = 0
    while next_index < len(commands):
        number, word, argument = commands[next_index]
        next_index += 1
        try:
            if word == "send":
                session.send(argument)
            elif word == "urgent":
                session.send(argument, socket.MSG_OOB)
            elif word == "expect":
                session.expect(argument)
            elif word == "choose":
                next_index = labels[session.choose(argument)]
            elif word == "pause":
                time.sleep(argument / 1000)
            elif word in ("flood", "watch"):
                flood.run(session, argument, word == "flood", session.arrival_times)
            elif word == "transfer":
                options = dict(argument, fixed_listener=session.fixed_listener,
                               side_address=session.conn.getsockname()[0])
                try:
                    hosttransfer.Transfer(session, options).run()
                except hosttransfer.TransferDropped:
                    return False
                except hosttransfer.TransferFailed as e:
                    print(f"demohost: line {number}: transfer failed: {e}", file=sys.stderr, flush=True)
            elif word == "drop":
                session.conn.close()
                return False
            elif word == "reset":
                session.conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                session.conn.close()
                return False
        except TimeoutError:
            raise ScriptError(f"line {number}: {word} {argument!r} timed out; "
                              f"unmatched input {session.received!r}") from None
        except SessionEnded:
            raise ScriptError(f"line {number}: the client closed during {word} {argument!r}") from None
    return True


SHELL_PROMPT = b"demo@demohost:~$ "
SHELL_CLEAR = b"\x1b*"


def play_shell(session):
    """A plain shell as a UNIX host shows it: a prompt, the typed characters
    echoed, "clear" clears the screen, "exit" closes, anything else is not
    found. It never sends the client's private bytes."""
    session.send(SHELL_PROMPT)
    line = b""
    deadline = time.monotonic() + session.timeout
    while True:
        try:
            session.read_some(deadline)
        except (SessionEnded, TimeoutError, ConnectionError):
            return
        data, session.received = session.received, b""
        for b in data:
            if b in (13, 10):
                command, line = line.strip(), b""
                session.send(b"\r\n")
                if command == b"exit":
                    session.conn.close()
                    return
                if command == b"clear":
                    session.send(SHELL_CLEAR)
                elif command:
                    session.send(command + b": command not found\r\n")
                session.send(SHELL_PROMPT)
            elif b in (8, 127):
                if line:
                    line = line[:-1]
                    session.send(b"\b \b")
            elif b >= 32:
                line += bytes([b])
                session.send(bytes([b]))
        deadline = time.monotonic() + session.timeout


def write_port_file(path, port):
    temporary = path + ".tmp"
    with open(temporary, "w") as f:
        f.write(f"{port}\n")
    os.replace(temporary, path)


def connect_to_station(args):
    """Connects to a PC that listens for its host (a PC-backup or time-clock
    station) on the address and port, trying until the accept timeout."""
    deadline = time.monotonic() + args.accept_timeout
    while True:
        try:
            conn = socket.create_connection((args.address, args.connect_to), timeout=args.timeout)
            conn.settimeout(None)
            return conn
        except ConnectionRefusedError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.1)


def serve(args, commands):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((args.address, args.port))
    listener.listen(5)
    fixed_listener = None
    if args.fixed_port is not None:
        fixed_listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        fixed_listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        fixed_listener.bind((args.address, args.fixed_port))
        fixed_listener.listen(1)
        if args.fixed_port_file:
            write_port_file(args.fixed_port_file, fixed_listener.getsockname()[1])
    port = listener.getsockname()[1]
    print(port, flush=True)
    if args.port_file:
        write_port_file(args.port_file, port)
    record = open(args.record, "ab") if args.record else None
    try:
        for _ in range(args.connections):
            if args.connect_to:
                conn = connect_to_station(args)
            else:
                listener.settimeout(args.accept_timeout)
                conn, _ = listener.accept()
            session = Session(conn, record, args.timeout, fixed_listener)
            session.arrival_times = args.arrival_times
            try:
                if not args.no_greeting:
                    check_greeting(session)
                if not args.no_login:
                    play_login(session, args.user, args.password, args.close_after_incorrect,
                               not args.no_last_login)
                if args.shell and play_script(session, commands):
                    play_shell(session)
                    conn.close()
                elif not args.shell and play_script(session, commands):
                    session.drain()
                    conn.close()
            except LoginAbandoned:
                conn.close()
            except SessionEnded:
                raise ScriptError("the client closed the connection") from None
            except TimeoutError:
                raise ScriptError(f"timed out; unmatched input {session.received!r}") from None
    finally:
        if record:
            record.close()
        listener.close()


def main():
    parser = argparse.ArgumentParser(description="A scriptable stand-in for the UNIX host.")
    parser.add_argument("--address", default="127.0.0.2")
    parser.add_argument("--port", type=int, default=0, help="0: a free port (printed on stdout)")
    parser.add_argument("--port-file", help="write the port number to this file")
    parser.add_argument("--script", help="the session script played after the login")
    parser.add_argument("--record", help="append every byte the client sends to this file")
    parser.add_argument("--arrival-times", help="flood and watch: append each byte received and its time")
    parser.add_argument("--user", type=os.fsencode, help="the login name to accept (default: any)")
    parser.add_argument("--password", type=os.fsencode, help="the password to accept (default: any)")
    parser.add_argument("--no-greeting", action="store_true", help="a plain connection without greeting")
    parser.add_argument("--no-login", action="store_true", help="skip the login dialogue")
    parser.add_argument("--close-after-incorrect", action="store_true",
                        help="a client may close after \"Login incorrect\" (the next connection is served)")
    parser.add_argument("--no-last-login", action="store_true",
                        help="the login ends without the \"Last login:\" line")
    parser.add_argument("--shell", action="store_true",
                        help="after the script, a plain shell (prompt, echo, clear, exit) until the client closes")
    parser.add_argument("--fixed-port", type=int,
                        help="listen for the transfers' fixed side-channel port (0: a free one)")
    parser.add_argument("--fixed-port-file", help="write the fixed side-channel port to this file")
    parser.add_argument("--connect-to", type=int,
                        help="connect to a station listening on this port of --address instead of accepting")
    parser.add_argument("--connections", type=int, default=1, help="connections to serve, one after another")
    parser.add_argument("--timeout", type=float, default=10.0, help="seconds any wait for the client may take")
    parser.add_argument("--accept-timeout", type=float, default=60.0, help="seconds to wait for a connection")
    args = parser.parse_args()
    try:
        commands = parse_script(args.script) if args.script else []
        serve(args, commands)
    except ScriptError as e:
        print(f"demohost: {e}", file=sys.stderr)
        return 1
    except (OSError, TimeoutError) as e:
        print(f"demohost: {e}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
