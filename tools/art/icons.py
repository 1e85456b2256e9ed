# SPDX-License-Identifier: MIT
"""The game's icon: the red sight trained on the pistol villain, on field green.

Drawn as pixel art at 16, 24 and 32 pixels; the bigger theme sizes, and the
192 and 512 pixels an installed page asks for, are whole-number
nearest-neighbour enlargements of those, and the scalable SVG is the 32-pixel
drawing with one rectangle per run of a colour.
"""

import math
import struct
import zlib

import figures
from pixelart import PALETTE, Canvas

# Theme size -> (drawing size, enlargement).
SIZES = {16: (16, 1), 24: (24, 1), 32: (32, 1), 48: (24, 2), 64: (32, 2), 128: (32, 4), 192: (32, 6),
         256: (32, 8), 512: (32, 16)}

COLOURS = dict(PALETTE, G='#00C000')  # 'G' is the playfield's green


def field(size):
    """A green tile with cut corners and a black edge."""
    tile = Canvas(size, size)
    cut = max(1, size // 10)
    for y in range(size):
        for x in range(size):
            corner = min(x, size - 1 - x) + min(y, size - 1 - y)
            if corner >= cut:
                tile.put(x, y, 'G')
    return tile.outline_inside()


def sight(size, centre, radius, gap, ink='r'):
    """The game's sight at another size, its cross left open in the middle so the face shows."""
    canvas = Canvas(size, size)
    cx, cy = centre
    half_width = 0.8 if radius > 6 else 0.6
    for y in range(size):
        for x in range(size):
            dx, dy = x - cx, y - cy
            if radius - half_width <= math.hypot(dx, dy) < radius + half_width:
                canvas.put(x, y, ink)
            if (dx == 0 or dy == 0) and gap <= abs(dx + dy) <= radius + 3:
                canvas.put(x, y, ink)
    return canvas


# The villain's head and hat at the small sizes, where the whole figure would be a smudge.
SMALL_HEAD = Canvas.from_text('''
..kkk..
.kkkkk.
kkkkkkk
.kSSSk.
.kkkkk.
.kSSSk.
..kkk..
''', 7, 7)


def icon_16():
    canvas = field(16)
    canvas.paste(SMALL_HEAD, 5, 4)
    canvas.paste(sight(16, (8, 8), 5.5, 3))
    return canvas


def icon_24():
    canvas = field(24)
    canvas.paste(crop(figures.PISTOL_VILLAIN, 9, 1, 10, 14), 7, 5)
    canvas.paste(sight(24, (12, 11), 7.5, 4))
    return canvas


def icon_32():
    canvas = field(32)
    canvas.paste(crop(figures.PISTOL_VILLAIN, 6, 1, 20, 28), 7, 2)
    canvas.paste(sight(32, (16, 12), 9.5, 5))
    return canvas


def crop(canvas, left, top, width, height):
    out = Canvas(width, height)
    for y in range(height):
        for x in range(width):
            out.put(x, y, canvas.get(left + x, top + y))
    return out


DRAWINGS = {16: icon_16, 24: icon_24, 32: icon_32}


def rgba(colour):
    if colour is None:
        return b'\0\0\0\0'
    return bytes.fromhex(colour[1:]) + b'\xff'


def png_bytes(canvas, scale):
    """The canvas as an RGBA PNG, each cell a scale x scale block."""
    rows = []
    for cells in canvas.cells:
        row = b''.join(rgba(COLOURS[ch]) * scale for ch in cells)
        rows.extend([b'\0' + row] * scale)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    width, height = canvas.width * scale, canvas.height * scale
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


def svg_text(canvas):
    """One rectangle per horizontal run of a colour, grouped by colour, crisp edges."""
    runs = {}
    for y, cells in enumerate(canvas.cells):
        colours = [COLOURS[ch] for ch in cells]
        x = 0
        while x < canvas.width:
            end = x
            while end < canvas.width and colours[end] == colours[x]:
                end += 1
            if colours[x] is not None:
                runs.setdefault(colours[x], []).append((x, y, end - x))
            x = end
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{canvas.width}" height="{canvas.height}" '
             f'viewBox="0 0 {canvas.width} {canvas.height}" shape-rendering="crispEdges">']
    for colour in sorted(runs):
        lines.append(f'<g fill="{colour}">')
        lines += [f'<rect x="{x}" y="{y}" width="{w}" height="1"/>' for x, y, w in runs[colour]]
        lines.append('</g>')
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


def files():
    """(file name, bytes) for every icon: NxN.png and vexle.svg."""
    for size, (drawing, scale) in SIZES.items():
        yield f'{size}x{size}.png', png_bytes(DRAWINGS[drawing](), scale)
    yield 'vexle.svg', svg_text(icon_32()).encode('ascii')
