"""Writes out the files of a resource compiled into a wasm object file by Qt's rcc.

    qt_resources.py OBJECT FOLDER

Each file goes to FOLDER under its resource path (":/a/b.png" to FOLDER/a/b.png), unless it is
there already, and its path is printed, one a line. Compressed entries are written inflated. The
browser build uses it to build again, smaller, the resources Qt links into every program.
"""

import struct
import sys
import zlib
from pathlib import Path

DIRECTORY = 0x02
COMPRESSED = 0x01
COMPRESSED_ZSTD = 0x04


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    if data[:8] != b'\0asm\x01\0\0\0':
        raise SystemExit('not a wasm object file')
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb128(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def segments(data):
    """The object's data segments by their symbol name (".data._ZL16qt_resource_data" and so on)."""
    contents, names = [], []
    for kind, body in sections(data):
        if kind == 11:
            count, at = leb128(body, 0)
            for _ in range(count):
                flags, at = leb128(body, at)
                if flags != 0:
                    raise SystemExit('unexpected data segment kind %d' % flags)
                while body[at] != 0x0B:  # the offset expression, up to its end
                    at += 1
                size, at = leb128(body, at + 1)
                contents.append(body[at:at + size])
                at += size
        elif kind == 0:
            name_size, at = leb128(body, 0)
            if body[at:at + name_size] != b'linking':
                continue
            _version, at = leb128(body, at + name_size)
            while at < len(body):
                sub = body[at]
                size, at = leb128(body, at + 1)
                if sub == 5:  # segment info
                    count, inner = leb128(body, at)
                    for _ in range(count):
                        length, inner = leb128(body, inner)
                        names.append(body[inner:inner + length].decode())
                        _align, inner = leb128(body, inner + length)
                        _flags, inner = leb128(body, inner)
                at += size
    return {name.rsplit('.', 1)[-1]: content for name, content in zip(names, contents)}


def files(tree, names, payload):
    """(resource path, bytes) of every file, walking rcc's tree from its root."""
    # Qt 6's rcc writes format 3: each entry ends in eight bytes of modification time.
    entry_size = 22
    if len(tree) % entry_size:
        raise SystemExit('the resource tree is not of rcc format 3')

    def name(offset):
        (length,) = struct.unpack_from('>H', names, offset)
        return names[offset + 6:offset + 6 + 2 * length].decode('utf-16-be')

    def walk(index, prefix):
        name_offset, flags = struct.unpack_from('>IH', tree, index * entry_size)
        path = prefix + '/' + name(name_offset) if index else ''
        if flags & DIRECTORY:
            count, first = struct.unpack_from('>II', tree, index * entry_size + 6)
            for child in range(first, first + count):
                yield from walk(child, path)
            return
        (offset,) = struct.unpack_from('>I', tree, index * entry_size + 10)
        (size,) = struct.unpack_from('>I', payload, offset)
        content = payload[offset + 4:offset + 4 + size]
        if flags & COMPRESSED_ZSTD:
            raise SystemExit('%s is compressed with zstd' % path)
        if flags & COMPRESSED:
            content = zlib.decompress(content[4:])
        yield path, content

    yield from walk(0, '')


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    found = segments(Path(sys.argv[1]).read_bytes())
    try:
        parts = [found[name] for name in
                 ('_ZL18qt_resource_struct', '_ZL16qt_resource_name', '_ZL16qt_resource_data')]
    except KeyError as missing:
        raise SystemExit('no resource table %s in %s' % (missing, sys.argv[1]))
    folder = Path(sys.argv[2])
    for path, content in files(*parts):
        target = folder / path.lstrip('/')
        target.parent.mkdir(parents=True, exist_ok=True)
        # An unchanged file is left as it is, so that the build does not redo what uses it.
        if not target.is_file() or target.read_bytes() != content:
            target.write_bytes(content)
        print(path)


if __name__ == '__main__':
    main()
