# SPDX-License-Identifier: MIT
"""The Bramblewick Games logo, 88x30: a blackberry mark and a pixel-lettered name."""

import math

from pixelart import Canvas

WIDTH, HEIGHT = 88, 30

COLOURS = {
    '.': '#FFFFFF', 'k': '#1E0A24', 'p': '#4A1358', 'q': '#6E2A80', 'h': '#B57ACB',
    'w': '#FFFFFF', 'g': '#2F7D32', 'l': '#6CBF4A', 'd': '#1C4D1F', 'm': '#6B3A1E',
}

GLYPHS = {
    'A': ['.###.', '##.##', '##.##', '#####', '##.##', '##.##', '##.##'],
    'B': ['####.', '##.##', '##.##', '####.', '##.##', '##.##', '####.'],
    'C': ['.###', '##..', '##..', '##..', '##..', '##..', '.###'],
    'E': ['####', '##..', '##..', '###.', '##..', '##..', '####'],
    'G': ['.####', '##...', '##...', '##.##', '##..#', '##..#', '.####'],
    'I': ['##', '##', '##', '##', '##', '##', '##'],
    'K': ['##..#', '##.##', '####.', '###..', '####.', '##.##', '##..#'],
    'L': ['##..', '##..', '##..', '##..', '##..', '##..', '####'],
    'M': ['##...##', '###.###', '#######', '##.#.##', '##...##', '##...##', '##...##'],
    'R': ['####.', '##.##', '##.##', '####.', '###..', '##.#.', '##.##'],
    'S': ['.####', '##...', '##...', '.###.', '...##', '...##', '####.'],
    'W': ['##...##', '##...##', '##...##', '##.#.##', '#######', '###.###', '##...##'],
}


def text_width(text, gap):
    return sum(len(GLYPHS[c][0]) for c in text) + gap * (len(text) - 1)


def draw_text(canvas, text, x, y, ink, gap=1):
    for ch in text:
        glyph = GLYPHS[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == '#':
                    canvas.put(x + gx, y + gy, ink)
        x += len(glyph[0]) + gap


def berry(canvas, ox, oy):
    drupelets = [(4.5, 12), (8, 11.5), (11.5, 12),
                 (2.5, 15.5), (6, 15.5), (9.5, 15.5), (13, 15.5),
                 (3, 19), (6.5, 19), (10, 19), (13.5, 19),
                 (4.5, 22.5), (8, 22.5), (11.5, 22.5), (8, 25.5)]
    for cx, cy in drupelets:
        for y in range(HEIGHT):
            for x in range(WIDTH):
                d = math.hypot(x + 0.5 - cx - ox, y + 0.5 - cy - oy)
                if d <= 2.3:
                    shade = 'k' if d > 1.6 else ('h' if math.hypot(x + 0.5 - cx - ox + 0.7, y + 0.5 - cy - oy + 0.7) < 0.8 else 'p')
                    if canvas.get(x, y) != 'h':
                        canvas.put(x, y, shade)
    leaf = ['.......dd', '....ddlld', '..ddllgd.', '.dlggggd.', 'dlgggdd..', 'dggdd....', '.dd......']
    for ly, row in enumerate(leaf):
        for lx, ch in enumerate(row):
            if ch != '.':
                canvas.put(ox + 8 + lx, oy + 2 + ly, ch)
    for lx, ly in ((7, 9), (7, 8), (8, 7), (8, 6)):
        canvas.put(ox + lx, oy + ly, 'm')


def logo():
    canvas = Canvas(WIDTH, HEIGHT)
    berry(canvas, 0, 0)
    name_x = 18
    draw_text(canvas, 'BRAMBLEWICK', name_x, 7, 'q')
    name_w = text_width('BRAMBLEWICK', 1)
    for x in range(name_x, name_x + name_w):
        canvas.put(x, 16, 'g')
    games_w = text_width('GAMES', 4)
    draw_text(canvas, 'GAMES', name_x + (name_w - games_w) // 2, 19, 'g', gap=4)
    return canvas
