"""Find the resource container appended to an executable and describe it.

    resource_block.py EXECUTABLE

The container starts at the first multiple of 4096 after the ELF image (its program and
section headers and everything they cover). Prints "sha256 N" (the container's bytes and its
resource count) and one "TYPE ID NAME SIZE" line per resource; exits 1 when there is none.
"""

import hashlib
import struct
import sys

MAGIC = 0x444F1000
ALIGNMENT = 4096


def image_end(data):
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        raise SystemExit("not a 64-bit little-endian ELF file")
    (phoff, shoff) = struct.unpack_from("<QQ", data, 0x20)
    (phentsize, phnum, shentsize, shnum) = struct.unpack_from("<HHHH", data, 0x36)
    end = max(phoff + phentsize * phnum, shoff + shentsize * shnum)
    for i in range(phnum):
        offset, _, _, filesz = struct.unpack_from("<QQQQ", data, phoff + i * phentsize + 8)
        end = max(end, offset + filesz)
    for i in range(shnum):
        kind = struct.unpack_from("<I", data, shoff + i * shentsize + 4)[0]
        offset, size = struct.unpack_from("<QQ", data, shoff + i * shentsize + 24)
        if kind != 8:  # SHT_NOBITS takes no room in the file
            end = max(end, offset + size)
    return end


def word(block, at):
    return struct.unpack_from("<I", block, at)[0]


def main(argv):
    with open(argv[1], "rb") as f:
        data = f.read()
    start = -(-image_end(data) // ALIGNMENT) * ALIGNMENT
    block = data[start:]
    if len(block) < 0x44 or word(block, 0) != MAGIC:
        print("no resource container at %d" % start)
        return 1
    count = word(block, 4)
    index = word(block, 8)
    print(hashlib.sha256(block).hexdigest(), count)
    entries = [struct.unpack_from("<II", block, index + 132 + 12 * i) for i in range(count)]
    info, info_size = word(block, index + 120), word(block, index + 124)
    at, end = info, info + info_size
    while end - at > 8:
        kind = block[at : at + 4][::-1].decode("latin-1")
        at += 4
        while word(block, at) != 0xFFFFFFFF:
            rid, number = struct.unpack_from("<iI", block, at)
            name_size = struct.unpack_from("<H", block, at + 8)[0]
            name = block[at + 10 : at + 10 + name_size].rstrip(b"\0").decode("latin-1")
            at += 10 + name_size
            print(kind, rid, name, entries[number - 1][1])
        at += 8
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
