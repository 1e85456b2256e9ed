#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draw all of Vexle's pictures and write them as XPM files into assets/pictures/."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figures  # noqa: E402
import logo  # noqa: E402
import runner  # noqa: E402
import scenery  # noqa: E402
from pixelart import write_xpm  # noqa: E402

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'pictures')


def pictures():
    yield 'sight_black', scenery.sight('k')
    yield 'sight_red', scenery.sight('r')
    yield 'bad0', figures.PISTOL_VILLAIN
    yield 'bad1', figures.MACHINE_GUN_BOSS
    yield 'bad2', figures.RIFLE_VILLAIN
    yield 'momma', figures.MOMMA
    yield 'police', figures.POLICE
    for i, frame in enumerate(runner.RUN_RIGHT, start=1):
        yield f'badr{i}', frame
    for i, frame in enumerate(runner.RUN_LEFT, start=1):
        yield f'badl{i}', frame
    yield 'house', scenery.house()
    yield 'tree', scenery.tree()
    yield 'stone', scenery.stone()


def main():
    out_dir = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else OUT_DIR)
    os.makedirs(out_dir, exist_ok=True)
    for name, canvas in pictures():
        write_xpm(os.path.join(out_dir, name + '.xpm'), canvas)
    write_xpm(os.path.join(out_dir, 'logo.xpm'), logo.logo(), logo.COLOURS)


if __name__ == '__main__':
    main()
