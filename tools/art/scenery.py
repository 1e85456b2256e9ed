# SPDX-License-Identifier: MIT
"""Procedurally drawn pictures: the gun sights, the scenery and the runner."""

import math

from pixelart import Canvas

CENTRE = 16


def sight(ink):
    """Ring with a cross, symmetric about pixel (16,16), the pointer's hot spot."""
    canvas = Canvas()
    for y in range(32):
        for x in range(32):
            dx, dy = x - CENTRE, y - CENTRE
            if 9.5 <= math.hypot(dx, dy) < 11.2:
                canvas.put(x, y, ink)
            if (dx == 0 or dy == 0) and abs(dx + dy) <= 14:
                canvas.put(x, y, ink)
    return canvas


def blob(canvas, cx, cy, rx, ry, ink):
    for y in range(canvas.height):
        for x in range(canvas.width):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                canvas.put(x, y, ink)


def tree():
    clumps = [(16, 8, 7), (9.5, 12.5, 6), (22.5, 12.5, 6), (16, 14, 6), (11.5, 18, 5.5), (20.5, 18, 5.5)]
    crown = Canvas()
    for cx, cy, r in clumps:
        for y in range(32):
            for x in range(32):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                dist = math.hypot(dx, dy)
                if dist > r:
                    continue
                if dist > r - 1.2 and crown.get(x, y) != '.' and dy < r * 0.2:
                    ink = 'k'
                elif dist > r - 2.3 and (dx + dy) < -r * 0.55:
                    ink = 'l'
                else:
                    ink = 'g'
                crown.put(x, y, ink)
    crown.outline_inside()
    trunk = Canvas.from_text('''
.............kmmmmk
.............kmmmmk
.............kmmmmk
.............kmmmmk
.............kmmmmk
.............kmmmmk
............kkmmmmkk
...........kmmmmmmmmk
...........kkkkkkkkkk
''')
    picture = Canvas()
    picture.paste(trunk)
    picture.paste(crown)
    return picture


def stone():
    rock = Canvas()
    for cx, cy, rx, ry in ((16, 23, 13, 7.5), (12, 18, 7.5, 6), (21, 19.5, 7, 5.5)):
        blob(rock, cx, cy, rx, ry, 'd')
    for x in range(32):
        rock.put(x, 30, '.')
        rock.put(x, 31, '.')
    for y in range(32):
        for x in range(32):
            if rock.get(x, y) != 'd':
                continue
            light = math.hypot(x + 0.5 - 10, y + 0.5 - 16)
            if light < 1.5:
                rock.put(x, y, 'w')
            elif light < 4.5 or (light < 7.5 and (x + y) % 2 == 0):
                rock.put(x, y, 's')
            elif x + 1.4 * y > 55 and (x + y) % 2 == 0:
                rock.put(x, y, 'k')
    for x, y in ((18, 15), (18, 16), (19, 17), (19, 18), (20, 19)):
        rock.put(x, y, 'k')
    rock.outline_inside()
    pebble = Canvas()
    blob(pebble, 4, 28, 3, 2, 'd')
    pebble.put(3, 27, 's')
    pebble.outline_inside()
    rock.paste(pebble)
    return rock


def house():
    picture = Canvas()
    for y in range(1, 8):
        for x in range(22, 26):
            picture.put(x, y, 'k' if x in (22, 25) or y == 1 else 'm')
    for y in range(4, 15):
        half = 6 + (y - 4) * 1.0
        for x in range(32):
            if abs(x + 0.5 - 16) <= half + 0.5:
                edge = y in (4, 14) or abs(x + 0.5 - 16) > half - 0.5
                tile = 'o' if (y % 3 == 1) or ((x + (y // 3) * 2) % 4 == 0 and y % 3 != 1) else 'y'
                picture.put(x, y, 'k' if edge else tile)
    for y in range(15, 32):
        for x in range(3, 29):
            edge = x in (3, 28) or y == 31
            picture.put(x, y, 'k' if edge else ('s' if y == 15 else 'w'))
    for y in range(20, 32):
        for x in range(6, 12):
            edge = x in (6, 11) or y == 20
            picture.put(x, y, 'k' if edge else 'm')
    picture.put(10, 26, 'y')
    for y in range(18, 27):
        for x in range(15, 26):
            frame = x in (15, 25, 20) or y in (18, 26, 22)
            picture.put(x, y, 'k' if frame else 'a')
    for x, y in ((17, 19), (16, 20), (22, 23), (21, 24), (17, 23)):
        picture.put(x, y, 'w')
    for x in range(14, 27):
        picture.put(x, 27, 'd')
    return picture
