"""Write or read a picker settings file: one flattened message in the R5 format.

    settings_file.py write FILE [NAME=rrggbbaa | NAME=int:N] ...
        a message with `what` 1 and the fields given, in that order: 4-byte colors
        (B_RGB_COLOR_TYPE) or int32s (B_INT32_TYPE)
    settings_file.py read FILE
        prints "NAME=rrggbbaa" or "NAME=int:N" per field, in the file's order

The reader knows only what the writer makes (little-endian, mini, single-item fields) and
exits 1 on anything else.
"""

import struct
import sys

RGB_COLOR_TYPE = 0x52474243  # 'RGBC'
INT32_TYPE = 0x4C4F4E47  # 'LONG'
FIELD_FLAGS = 0x0F  # valid, mini, fixed size, single item
MAGIC = b"1BOF"
HEADER_SIZE = 17


def checksum(header_tail):
    total = 0
    whole = len(header_tail) // 4 * 4
    for i in range(0, whole, 4):
        total += struct.unpack(">I", header_tail[i : i + 4])[0]
    rest = 0
    for byte in header_tail[whole:]:
        rest = (rest << 8) + byte
    return (total + rest) & 0xFFFFFFFF


def encode_field(text):
    name, value = text.split("=", 1)
    if value.startswith("int:"):
        type_code, data = INT32_TYPE, struct.pack("<i", int(value[4:]))
    else:
        type_code, data = RGB_COLOR_TYPE, bytes.fromhex(value)
    name = name.encode()
    return bytes([FIELD_FLAGS]) + struct.pack("<I", type_code) + bytes([len(data), len(name)]) + name + data


def write(path, fields):
    body = b"".join(encode_field(f) for f in fields) + b"\0"
    tail = struct.pack("<ii", HEADER_SIZE + len(body), 1) + b"\x01"
    with open(path, "wb") as f:
        f.write(MAGIC + struct.pack("<I", checksum(tail)) + tail + body)


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != MAGIC or len(data) < HEADER_SIZE:
        return 1
    size = struct.unpack("<i", data[8:12])[0]
    if size != len(data) or data[16] != 0x01:
        return 1
    if struct.unpack("<I", data[4:8])[0] != checksum(data[8:17]):
        return 1
    pos = HEADER_SIZE
    while data[pos] != 0:
        flags, type_code, length, name_length = data[pos], *struct.unpack("<IBB", data[pos + 1 : pos + 7])
        if flags != FIELD_FLAGS:
            return 1
        name = data[pos + 7 : pos + 7 + name_length].decode()
        value = data[pos + 7 + name_length : pos + 7 + name_length + length]
        pos += 7 + name_length + length
        if type_code == INT32_TYPE and length == 4:
            print("%s=int:%d" % (name, struct.unpack("<i", value)[0]))
        elif type_code == RGB_COLOR_TYPE and length == 4:
            print("%s=%s" % (name, value.hex()))
        else:
            return 1
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "write":
        write(argv[2], argv[3:])
        return 0
    if len(argv) == 3 and argv[1] == "read":
        return read(argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
