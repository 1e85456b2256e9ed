# SPDX-License-Identifier: MIT
"""The running pistol villain: five poses of a run cycle, facing right."""

import math

from pixelart import Canvas

FRAMES = 5

# (phase, thigh angle, knee bend) in degrees; thigh angle is measured from
# straight down, positive towards the running direction.
LEG_KEYS = [(0.0, 35, 10), (0.2, 8, 35), (0.4, -25, 25), (0.55, -35, 60),
            (0.75, -5, 105), (0.9, 30, 70), (1.0, 35, 10)]

UPPER_BODY = Canvas.from_text('''
................................
................................
.............kkkkk
............kkkkkkk
............kkkkkkkkkk
............kkSSSSSk
............kkkkkkwkk
............kkSSSSSSk
............kkddSSSk
.............kkddddk
............kkkkkkkk....kkkkkkk.
...........kwwwwwwwkkkkkkdddddk.
...........kkkkkkkkwwwwkSSkkkkk.
..........kwwwwwwwwkkkkkSSk
..........kkkkkkkkk.....kk
.........kwwwwwwwwk
.........kkkkkkkkkk
.........kwwwwwwwwk
.........kkkkkkkkkk
.........kmmmmymmmk
.........kkkkkkkkkk
''', height=21)

# The far leg is drawn in shadow so the two legs read apart.
FAR_TROUSERS = 'k'
NEAR_TROUSERS = 'n'


def leg_pose(phase):
    phase %= 1.0
    for (p0, t0, k0), (p1, t1, k1) in zip(LEG_KEYS, LEG_KEYS[1:]):
        if p0 <= phase <= p1:
            f = (phase - p0) / (p1 - p0)
            return t0 + (t1 - t0) * f, k0 + (k1 - k0) * f
    raise AssertionError(phase)


def along(start, angle, length):
    rad = math.radians(angle)
    return start[0] + math.sin(rad) * length, start[1] + math.cos(rad) * length


def capsule(canvas, a, b, radius, ink):
    ax, ay = a
    bx, by = b
    vx, vy = bx - ax, by - ay
    span = vx * vx + vy * vy or 1.0
    for y in range(canvas.height):
        for x in range(canvas.width):
            px, py = x + 0.5, y + 0.5
            t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / span))
            if math.hypot(px - ax - vx * t, py - ay - vy * t) <= radius:
                canvas.put(x, y, ink)


def leg(hip, phase, trousers):
    thigh, bend = leg_pose(phase)
    knee = along(hip, thigh, 5.8)
    ankle = along(knee, thigh - bend, 6.0)
    part = Canvas(32, 40)
    capsule(part, hip, knee, 2.0, trousers)
    capsule(part, knee, ankle, 1.9, trousers)
    capsule(part, ankle, along(ankle, thigh - bend + 90, 2.5), 1.5, 'k')
    return part.outline_inside()


def swing_arm(shoulder, angle):
    elbow = along(shoulder, angle, 4.5)
    hand = along(elbow, angle + 60, 3.5)
    part = Canvas(32, 40)
    capsule(part, shoulder, elbow, 1.7, 'w')
    capsule(part, elbow, hand, 1.6, 'w')
    part.outline_inside()
    capsule(part, hand, hand, 1.4, 'S')
    return part.outline_inside()


def dropped_to_ground(picture):
    """Crop the tall drawing to 32x32 with the lowest foot on the bottom row."""
    drawn = [y for y in range(picture.height) if any(c != '.' for c in picture.cells[y])]
    shift = 31 - drawn[-1]
    assert drawn[0] + shift >= 0, 'runner too tall'
    out = Canvas()
    out.paste(picture, 0, shift)
    return out


def run_frame(index):
    phase = index / FRAMES
    hip = (13.5, 20.0)
    picture = Canvas(32, 40)
    picture.paste(leg(hip, phase + 0.5, FAR_TROUSERS))
    picture.paste(swing_arm((13.0, 13.0), -25 + 75 * math.cos(2 * math.pi * phase)))
    picture.paste(UPPER_BODY)
    picture.paste(leg(hip, phase, NEAR_TROUSERS))
    return dropped_to_ground(picture)


RUN_RIGHT = [run_frame(i) for i in range(FRAMES)]
RUN_LEFT = [frame.mirrored() for frame in RUN_RIGHT]
