"""The host side of the terminal client's file transfer.

An independent implementation of the block protocol in the host's role:
it sends a file to the PC (lead byte 0xFD) or receives one from it (0xFE),
in-stream, over a side channel to a port it names, or over the fixed port
with the announcement, compressed or not, paced or not, and can inject one
fault at a chosen block. Python standard library only.
"""

import gzip
import os
import select
import socket
import tempfile
import time

SOH, EOT, ENQ, ACK, BEL, LF, DC1 = 1, 4, 5, 6, 7, 10, 17
RAW = 128
IN_STREAM = 0xFFFFFF
SIDE = 0x1000000
FIXED = 0x1000001
FIXED_EOT = 0x1000002
ABORT = 0xFFFFFE
STALL_SECONDS = 12.0
FAULTS = ("drop", "corrupt_byte", "corrupt_sum", "duplicate", "stall", "twice")
MODES = ("instream", "side", "fixed", "fixedeot")


class TransferFailed(Exception):
    pass


class TransferDropped(Exception):
    """The host dropped the session on purpose (the drop fault)."""


# Block format ---------------------------------------------------------------

def _shift_of(b):
    if b <= 0x4A:
        return 50, 0x02
    if b <= 0x74:
        return 0, 0x03
    if b <= 0xAA:
        return -50, 0x08
    return -130, 0x09


def encode_block(number, raw):
    data = bytearray()
    shift = 0
    for b in raw:
        s, code = _shift_of(b)
        if s != shift:
            data.append(code)
            shift = s
        data.append((b + shift) & 0xFF)
    return (bytes([SOH]) + str(number).encode() + bytes([BEL]) + bytes(data) + bytes([ENQ])
            + str(sum(data)).encode() + bytes([ACK]))


def end_block(number):
    return bytes([SOH]) + str(number).encode() + bytes([BEL, EOT])


def decode_data(data):
    """The raw bytes of block data, or None when it is not well formed."""
    shifts = {0x02: 50, 0x03: 0, 0x08: -50, 0x09: -130, 0x1A: -130}
    out = bytearray()
    shift = 0
    for b in data:
        if b in shifts:
            shift = shifts[b]
        elif 0x29 <= b <= 0x7D and len(out) < RAW:
            out.append((b - shift) & 0xFF)
        else:
            return None
    return bytes(out)


def command_block(code, argument=b""):
    return bytes([0xEB, code]) + argument + bytes([code, 0xEB])


# Session helpers ----------------------------------------------------------------

class Wire:
    """Reads the PC's bytes on one socket with a deadline."""

    def __init__(self, sock, timeout, buffer=b""):
        self.sock = sock
        self.timeout = timeout
        self.buffer = bytearray(buffer)

    def fill(self, deadline=None):
        deadline = deadline or time.monotonic() + self.timeout
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TransferFailed("timed out waiting for the PC")
        self.sock.settimeout(remaining)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            raise TransferFailed("timed out waiting for the PC") from None
        if not data:
            raise TransferFailed("the PC closed the connection")
        self.buffer += data

    def poll(self):
        """Takes what has arrived, without waiting."""
        self.sock.setblocking(False)
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    raise TransferFailed("the PC closed the connection")
                self.buffer += data
        except BlockingIOError:
            pass
        finally:
            self.sock.setblocking(True)

    def request(self):
        """The next request of the PC: (DC1) LF SOH n BEL; its number."""
        deadline = time.monotonic() + self.timeout
        while True:
            lf = self.buffer.find(bytes([LF, SOH]))
            if lf >= 0:
                bel = self.buffer.find(bytes([BEL]), lf)
                if bel >= 0:
                    number = int(self.buffer[lf + 2:bel])
                    del self.buffer[:bel + 1]
                    return number
            self.fill(deadline)

    def expect_byte(self, value):
        deadline = time.monotonic() + self.timeout
        while value not in self.buffer:
            self.fill(deadline)
        del self.buffer[:self.buffer.index(value) + 1]


def write_whole(path, data):
    """The file appears under its name only whole."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".hostrx")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


class Transfer:
    def __init__(self, session, options):
        self.session = session
        self.conn = session.conn
        self.direction = options["direction"]
        self.local = options["local"]
        self.pc_name = options["pc_name"]
        self.mode = options.get("mode", "instream")
        self.compressed = options.get("compressed", False)
        self.announce_expanded = options.get("announce_expanded", False)
        self.paced = options.get("paced", False)
        self.bare = options.get("bare", False)
        self.fault = options.get("fault")
        self.fault_block = options.get("fault_block", 0)
        self.fault_done = False
        self.side_address = options.get("side_address", "127.0.0.2")
        self.fixed_listener = options.get("fixed_listener")
        self.timeout = session.timeout + STALL_SECONDS
        self.wire = Wire(self.conn, self.timeout, session.received)
        session.received = b""

    def fault_at(self, kind, block):
        if self.fault == kind and not self.fault_done and block >= self.fault_block:
            self.fault_done = True
            return True
        return False

    def send(self, data):
        self.conn.sendall(data)

    def drop(self):
        self.conn.close()
        raise TransferDropped

    def run(self):
        lead = 0xFD if self.direction == "send" else 0xFE
        prefix = b""
        if self.compressed:
            prefix += command_block(0xC1, b"t" if lead == 0xFD else b"r")
        if self.paced:
            prefix += command_block(0xC3)
        # bare: a local command's request already named the file.
        if not self.bare:
            self.send(prefix + bytes([lead]) + self.pc_name.encode("latin-1") + bytes([lead]))
        if lead == 0xFD:
            self.send_file()
        else:
            self.receive_file()
        self.session.received = bytes(self.wire.buffer)

    # The PC receives ---------------------------------------------------------

    def send_file(self):
        with open(self.local, "rb") as f:
            data = f.read()
        # Hosts differ: most announce the bytes they send, some the file's
        # length before compression.
        announced = len(gzip.decompress(data)) if self.compressed and self.announce_expanded else len(data)
        size = str(announced).encode()
        wanted = {"instream": IN_STREAM, "side": SIDE, "fixed": FIXED, "fixedeot": FIXED}[self.mode]
        if self.paced:
            wanted = IN_STREAM
        while True:
            offer = self.wire.request()
            if offer == ABORT:
                self.answer_abort()
                raise TransferFailed("the PC aborted the transfer")
            if offer != wanted:
                # Not the mode this host wants: the PC offers the next one.
                tail = bytes([SOH]) + size + bytes([SOH]) if offer == SIDE else b""
                self.send(bytes([LF, SOH]) + str(offer).encode() + bytes([BEL]) + b"N" + tail)
                continue
            letter = {IN_STREAM: b"N", SIDE: b"E", FIXED: b"F"}[offer]
            answer = bytes([LF, SOH]) + str(offer).encode() + bytes([BEL]) + letter + bytes([SOH]) + size
            if offer == IN_STREAM:
                self.send(answer)
                if self.fault_at("twice", 0):
                    # Both answers whole: each header closed by a SOH.
                    self.send(bytes([SOH]) + answer + bytes([SOH]))
                self.stream_blocks(data)
                return
            listener = self.side_listener()
            port = listener.getsockname()[1]
            number = port if offer == SIDE else 77
            address = bytes([SOH]) + f"{self.side_address}.{number}".encode() + bytes([BEL])
            self.send(answer + address)
            if self.fault_at("twice", 0):
                self.send(address)
            self.side_send(listener, data, offer)
            return

    def answer_abort(self):
        self.send(bytes([LF]) + end_block(ABORT))
        self.wire.expect_byte(EOT)

    def side_listener(self):
        if self.mode in ("fixed", "fixedeot"):
            if self.fixed_listener is None:
                raise TransferFailed("no fixed port to listen on (--fixed-port)")
            return self.fixed_listener
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind((self.side_address, 0))
        listener.listen(1)
        return listener

    def accept_side(self, listener, offer):
        listener.settimeout(self.timeout)
        side, _ = listener.accept()
        if listener is not self.fixed_listener:
            listener.close()
        side.settimeout(self.timeout)
        if offer in (FIXED, FIXED_EOT):
            announcement = b""
            while announcement.count(b"\n") < 2:
                chunk = side.recv(64)
                if not chunk:
                    raise TransferFailed("the side channel closed before the announcement")
                announcement += chunk
            if not announcement.startswith(b"1\n"):
                raise TransferFailed(f"bad announcement {announcement!r}")
            side.sendall(b"VLMOVE demohost\n")
        return side

    def side_send(self, listener, data, offer):
        side = self.accept_side(listener, offer)
        self.wire.expect_byte(EOT)
        at = 0
        while at < len(data):
            block = at // RAW
            if self.fault_at("drop", block):
                side.close()
                self.drop()
            if self.fault_at("stall", block):
                time.sleep(STALL_SECONDS)
            piece = data[at:at + 4096]
            side.sendall(piece)
            at += len(piece)
        side.close()

    def stream_blocks(self, data):
        count = (len(data) + RAW - 1) // RAW
        following = 0
        while True:
            self.wire.poll()
            restart = self.take_requests()
            if restart is not None:
                if restart == ABORT:
                    self.send(bytes([LF]) + end_block(ABORT))
                    self.wire.expect_byte(EOT)
                    raise TransferFailed("the PC aborted the transfer")
                self.send(bytes([LF]))
                following = restart
            if EOT in self.wire.buffer and following > count:
                del self.wire.buffer[:self.wire.buffer.index(EOT) + 1]
                return
            if following > count:
                self.wire.fill(time.monotonic() + self.timeout)
                continue
            if following == count:
                self.send(end_block(count))
                following += 1
                continue
            block = encode_block(following, data[following * RAW:(following + 1) * RAW])
            if self.fault_at("drop", following):
                self.drop()
            if self.fault_at("stall", following):
                time.sleep(STALL_SECONDS)
            if self.fault_at("corrupt_byte", following):
                bad = bytearray(block)
                bad[block.index(BEL) + 1] ^= 0x01
                block = bytes(bad)
            elif self.fault_at("corrupt_sum", following):
                enq = block.rindex(ENQ)
                block = block[:enq + 1] + b"9" + block[enq + 1:]
            elif self.fault_at("duplicate", following):
                block = block + block
            self.send(block)
            following += 1

    def take_requests(self):
        """The number of the last request in the buffer, if any."""
        number = None
        while True:
            lf = self.wire.buffer.find(bytes([LF, SOH]))
            if lf < 0:
                return number
            bel = self.wire.buffer.find(bytes([BEL]), lf)
            if bel < 0:
                return number
            number = int(self.wire.buffer[lf + 2:bel])
            del self.wire.buffer[:bel + 1]

    # The PC sends -----------------------------------------------------------------

    def receive_file(self):
        number = {"instream": IN_STREAM, "side": SIDE, "fixed": FIXED, "fixedeot": FIXED_EOT}[self.mode]
        if self.paced:
            number = FIXED  # a paced PC answers every higher number with 'N'
        ask = bytes([SOH]) + str(number).encode() + bytes([BEL])
        self.send(ask)
        if self.fault_at("twice", 0):
            self.send(ask)
        echo = self.wire.request()
        if echo != number:
            raise TransferFailed(f"the PC answered {echo} to {number}")
        deadline = time.monotonic() + self.timeout
        while not self.wire.buffer:
            self.wire.fill(deadline)
        letter = chr(self.wire.buffer[0])
        del self.wire.buffer[:1]
        if letter == "N":
            data = self.receive_blocks()
        elif letter in "EF":
            data = self.side_receive(number)
        else:
            raise TransferFailed(f"the PC answered with {letter!r}")
        write_whole(self.local, data)

    def side_receive(self, number):
        listener = self.side_listener()
        port = listener.getsockname()[1]
        shown = port if number == SIDE else 77
        self.send(bytes([SOH]) + f"{self.side_address}.{shown}".encode() + bytes([BEL]))
        side = self.accept_side(listener, number)
        data = bytearray()
        while True:
            block = len(data) // RAW
            if self.fault_at("drop", block):
                side.close()
                self.drop()
            if self.fault_at("stall", block):
                time.sleep(STALL_SECONDS)
            chunk = side.recv(65536)
            if not chunk:
                break
            data += chunk
        side.close()
        if number == FIXED_EOT:
            self.wire.expect_byte(EOT)
        return bytes(data)

    def ask_block(self, number):
        self.send(bytes([LF, SOH]) + str(number).encode() + bytes([BEL]))

    def receive_blocks(self):
        data = bytearray()
        expected = 0
        # After a request for a resend, what comes before the PC's echoed LF
        # was sent before the PC saw the request.
        skip_to_lf = False
        buffer = self.wire.buffer
        while True:
            if skip_to_lf:
                if LF not in buffer:
                    buffer.clear()
                    self.wire.fill()
                    continue
                del buffer[:buffer.index(LF) + 1]
                skip_to_lf = False
            soh = buffer.find(bytes([SOH]))
            if soh < 0:
                buffer.clear()
                self.wire.fill()
                continue
            del buffer[:soh]
            bel = buffer.find(bytes([BEL]))
            if bel < 0 or bel + 1 >= len(buffer):
                self.wire.fill()
                continue
            try:
                number = int(buffer[1:bel])
            except ValueError:
                number = -1
            if number >= IN_STREAM:  # a negotiation echo: SOH n BEL letter
                del buffer[:bel + 2]
                continue
            if buffer[bel + 1] == EOT:
                del buffer[:bel + 2]
                if number == ABORT:
                    self.send(bytes([EOT]))
                    raise TransferFailed("the PC ended the transfer early")
                if number != expected:
                    self.ask_block(expected)
                    skip_to_lf = True
                    continue
                self.send(bytes([EOT]))
                return bytes(data)
            ack = buffer.find(bytes([ACK]), bel)
            if ack < 0:
                if buffer.find(bytes([SOH]), 1) >= 0:
                    # The block broke off: a new one began.
                    self.ask_block(expected)
                    skip_to_lf = True
                    continue
                self.wire.fill()
                continue
            block = bytes(buffer[:ack + 1])
            del buffer[:ack + 1]
            if self.fault_at("drop", number):
                self.drop()
            if self.fault_at("stall", number):
                time.sleep(STALL_SECONDS)
            if self.fault_at("corrupt_byte", number):
                block = block[:bel + 1] + bytes([block[bel + 1] ^ 0x01]) + block[bel + 2:]
            elif self.fault_at("corrupt_sum", number):
                enq = block.rindex(ENQ)
                block = block[:enq + 1] + b"9" + block[enq + 1:]
            blocks = [block, block] if self.fault_at("duplicate", number) else [block]
            for one in blocks:
                raw = self.check_block(one, expected)
                if raw is None:
                    if number < expected:
                        continue  # an old block again: already written
                    self.ask_block(expected)
                    skip_to_lf = True
                    break
                data += raw
                expected += 1
                if self.paced:
                    self.ask_block(expected)

    @staticmethod
    def check_block(block, expected):
        bel = block.index(BEL)
        enq = block.rfind(ENQ)
        if enq < bel:
            return None
        try:
            number = int(block[1:bel])
            checksum = int(block[enq + 1:-1])
        except ValueError:
            return None
        body = block[bel + 1:enq]
        raw = decode_data(body)
        if number != expected or raw is None or checksum != sum(body):
            return None
        return raw
