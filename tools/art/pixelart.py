# SPDX-License-Identifier: MIT
"""Small helpers for drawing Vexle's pictures as character grids and writing XPM files."""

import os

# Letter -> colour used in every 32x32 game picture (the classic 16-colour set).
# 'S' is skin; it maps onto one of the 16 colours as well.
PALETTE = {
    '.': None,
    'k': '#000000', 'm': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'p': '#800080', 't': '#008080', 's': '#C0C0C0',
    'd': '#808080', 'r': '#FF0000', 'l': '#00FF00', 'y': '#FFFF00',
    'b': '#0000FF', 'f': '#FF00FF', 'a': '#00FFFF', 'w': '#FFFFFF',
}
PALETTE['S'] = PALETTE['y']

SIZE = 32


class Canvas:
    """A grid of palette letters; '.' is transparent."""

    def __init__(self, width=SIZE, height=SIZE, fill='.'):
        self.width, self.height = width, height
        self.cells = [[fill] * width for _ in range(height)]

    @classmethod
    def from_text(cls, text, width=SIZE, height=SIZE):
        """Rows shorter than the width are padded on the right; missing rows are added on top."""
        rows = [r for r in text.strip('\n').split('\n')]
        rows = [r.strip() for r in rows]
        if len(rows) > height:
            raise ValueError(f'{len(rows)} rows, at most {height} allowed')
        canvas = cls(width, height)
        top = height - len(rows)
        for y, row in enumerate(rows):
            if len(row) > width:
                raise ValueError(f'row {y + top} is {len(row)} wide: {row!r}')
            for x, ch in enumerate(row):
                canvas.cells[top + y][x] = ch
        return canvas

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.cells[y][x]
        return '.'

    def put(self, x, y, ch):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = ch

    def paste(self, other, dx=0, dy=0):
        for y in range(other.height):
            for x in range(other.width):
                ch = other.cells[y][x]
                if ch != '.':
                    self.put(x + dx, y + dy, ch)

    def mirrored(self):
        out = Canvas(self.width, self.height)
        out.cells = [list(reversed(row)) for row in self.cells]
        return out

    def outline_inside(self, ink='k'):
        """Blacken every drawn cell that touches a transparent cell (4-neighbourhood)."""
        edge = [(x, y) for y in range(self.height) for x in range(self.width)
                if self.cells[y][x] != '.' and any(
                    self.get(x + dx, y + dy) == '.'
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in edge:
            self.cells[y][x] = ink
        return self

    def rows(self):
        return [''.join(r) for r in self.cells]


def write_xpm(path, canvas, palette=PALETTE):
    """Write the canvas as XPM 3 using the canvas letters as pixel characters."""
    used = sorted({ch for row in canvas.cells for ch in row})
    unknown = [ch for ch in used if ch not in palette]
    if unknown:
        raise ValueError(f'{path}: letters without a colour: {unknown}')
    name = os.path.splitext(os.path.basename(path))[0]
    lines = ['/* XPM */', f'static const char *{name}[] = {{',
             f'"{canvas.width} {canvas.height} {len(used)} 1",']
    for ch in used:
        colour = palette[ch] or 'None'
        lines.append(f'"{ch} c {colour}",')
    body = [f'"{row}"' for row in canvas.rows()]
    lines.append(',\n'.join(body))
    lines.append('};')
    with open(path, 'w', encoding='ascii') as f:
        f.write('\n'.join(lines) + '\n')
