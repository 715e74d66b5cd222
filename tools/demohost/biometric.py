#!/usr/bin/env python3
"""A scripted stand-in for the local biometric validation server.

It listens on 127.0.0.1, takes one request per connection (the bytes that
arrive until the client has been quiet for a moment or a request's closing
'>' has come), appends each request and a line feed to --record, answers
with the next --reply (or with nothing for an empty one) and closes.

    biometric.py --port-file F --record R --reply "99,MATCH" --reply ""

Options:
  --port P        port to listen on (0, the default: a free one)
  --port-file F   write the chosen port to F (written whole, by rename)
  --record F      append every request and a line feed to F
  --reply TEXT    the answer to the next connection (repeatable; C escapes
                  \\r \\n \\xHH); after the last one the last is used again
  --repeat N      send the reply N times over (an oversized answer)
  --timeout S     seconds to wait for a connection (default 60)
The chosen port is also printed on standard output as the first line.
"""
import argparse
import os
import socket
import sys


def unescape(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1")


def read_request(conn):
    data = b""
    conn.settimeout(0.5)
    while not data.endswith(b">"):
        try:
            chunk = conn.recv(4096)
        except socket.timeout:
            if data:
                break
            continue
        if not chunk:
            break
        data += chunk
    return data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--record")
    parser.add_argument("--reply", action="append", default=[])
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args.port))
    server.listen(5)
    port = server.getsockname()[1]
    print(port, flush=True)
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(str(port))
        os.rename(tmp, args.port_file)
    replies = [unescape(r) for r in args.reply] or [b""]
    server.settimeout(args.timeout)
    served = 0
    while True:
        try:
            conn, _ = server.accept()
        except socket.timeout:
            return 0
        with conn:
            request = read_request(conn)
            if args.record:
                with open(args.record, "ab") as f:
                    f.write(request + b"\n")
            reply = replies[min(served, len(replies) - 1)] * args.repeat
            served += 1
            try:
                if reply:
                    conn.sendall(reply)
            except OSError as error:
                print("reply not sent: %s" % error, file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
