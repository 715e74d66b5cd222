"""Screen floods for the typing benchmark: while a flood runs the host
streams cursor addressing and text as fast as the socket takes it; every
byte the client sends meanwhile is noted with its arrival time."""

import select
import threading
import time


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
    lines (time.monotonic_ns) for each byte received to times_path."""
    block = screen_block()
    stop = threading.Event()
    arrivals = []

    def reader():
        while not stop.is_set():
            ready, _, _ = select.select([session.conn], [], [], 0.02)
            if not ready:
                continue
            data = session.conn.recv(4096)
            now = time.monotonic_ns()
            if not data:
                return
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
    if times_path:
        with open(times_path, "a") as f:
            f.write(f"# {'flood' if flooding else 'watch'} {ms} ms, {sent} bytes sent\n")
            for b, now in arrivals:
                f.write(f"{b} {now}\n")
