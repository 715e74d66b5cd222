"""Screen floods for the typing benchmark: while a flood runs the host
streams cursor addressing and text as fast as the socket takes it; every
byte the client sends meanwhile is noted with its arrival time."""

import select
import socket
import struct
import threading
import time

# SO_TIMESTAMPNS of <asm-generic/socket.h> (its control message has the same
# number): the kernel notes when received data reached the socket.
SO_TIMESTAMPNS = 35
TIMESPEC = struct.Struct("qq")


def arrival_ns(ancdata, realtime_offset):
    """The kernel's receive time of the data on the monotonic clock, or the
    present moment when the kernel gave none."""
    for level, kind, data in ancdata:
        if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS and len(data) >= TIMESPEC.size:
            seconds, nanoseconds = TIMESPEC.unpack(data[:TIMESPEC.size])
            return seconds * 1_000_000_000 + nanoseconds - realtime_offset
    return time.monotonic_ns()


def screen_block():
    """About 64 KB of full screens: a cursor address and a text line per row."""
    rows = []
    for row in range(24):
        text = (b"flood %02d " % row) * 8
        rows.append(b"\x1b=" + bytes([32 + row, 32]) + text[:78])
    screen = b"".join(rows)
    return screen * (65536 // len(screen) + 1)


def run(session, ms, flooding, times_path):
    """Reads (and, flooding, floods) for ms milliseconds; appends "byte ns"
    lines for each byte received to times_path: the moment it reached the
    host's socket, on the monotonic clock (time.monotonic_ns). The kernel's
    own receive time is taken, so that the host's thread scheduling (its
    reader waits for the flooding thread) does not count."""
    block = screen_block()
    stop = threading.Event()
    arrivals = []
    session.conn.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
    realtime_offset = time.clock_gettime_ns(time.CLOCK_REALTIME) - time.monotonic_ns()

    def reader():
        while not stop.is_set():
            ready, _, _ = select.select([session.conn], [], [], 0.02)
            if not ready:
                continue
            data, ancdata, _, _ = session.conn.recvmsg(4096, socket.CMSG_SPACE(TIMESPEC.size))
            if not data:
                return
            now = arrival_ns(ancdata, realtime_offset)
            arrivals.extend((b, now) for b in data)

    session.conn.settimeout(None)
    thread = threading.Thread(target=reader)
    thread.start()
    end = time.monotonic() + ms / 1000
    sent = 0
    try:
        while time.monotonic() < end:
            if flooding:
                session.conn.sendall(block)
                sent += len(block)
            else:
                time.sleep(0.01)
    finally:
        stop.set()
        thread.join()
        session.conn.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 0)
    if times_path:
        with open(times_path, "a") as f:
            f.write(f"# {'flood' if flooding else 'watch'} {ms} ms, {sent} bytes sent\n")
            for b, now in arrivals:
                f.write(f"{b} {now}\n")
