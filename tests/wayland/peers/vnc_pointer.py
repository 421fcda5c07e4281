"""Pointer events through a VNC server's input, as a remote desktop sends them.

    vnc_pointer.py SOCKET X,Y,BUTTONS...

Connects to the server's unix socket without authentication and sends one
pointer event for each argument (output pixels; BUTTONS is the mask, 1 for
the left button held, 0 for none), then a request whose answer shows the
server has read them all.
"""

import socket
import struct
import sys


def read_exactly(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            sys.exit("the VNC server closed the connection")
        data += chunk
    return data


def main():
    conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    conn.settimeout(10)
    conn.connect(sys.argv[1])
    version = read_exactly(conn, 12)
    if not version.startswith(b"RFB 003."):
        sys.exit("not a VNC server: %r" % version)
    conn.sendall(b"RFB 003.008\n")
    count = read_exactly(conn, 1)[0]
    if 1 not in read_exactly(conn, count):
        sys.exit("the VNC server wants authentication")
    conn.sendall(bytes([1]))
    if struct.unpack(">I", read_exactly(conn, 4))[0] != 0:
        sys.exit("the VNC server refused us")
    conn.sendall(bytes([1]))  # shared
    width, height = struct.unpack(">HH", read_exactly(conn, 4))
    read_exactly(conn, 16)
    read_exactly(conn, struct.unpack(">I", read_exactly(conn, 4))[0])
    for event in sys.argv[2:]:
        x, y, buttons = (int(part) for part in event.split(","))
        conn.sendall(struct.pack(">BBHH", 5, buttons, x, y))
    # A non-incremental update of one pixel: its answer comes after the events.
    conn.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, 1, 1))
    read_exactly(conn, 1)
    conn.close()


main()
