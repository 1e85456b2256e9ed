#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draw Vexle's icons, the desktop's and the page's, into assets/icons/ (or the folder given).

With --check FOLDER it writes nothing and fails when an icon there differs from
what would be drawn, so a drawing change cannot ship stale icons.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'icons')


def check(folder):
    stale = []
    for name, data in icons.files():
        path = os.path.join(folder, name)
        if not os.path.exists(path) or open(path, 'rb').read() != data:
            stale.append(name)
    for name in stale:
        print(f'{os.path.join(folder, name)} is not what tools/art/make_icons.py draws', file=sys.stderr)
    print(f'{0 if stale else 1} passed, {1 if stale else 0} failed')
    return 1 if stale else 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == '--check':
        return check(sys.argv[2] if len(sys.argv) > 2 else OUT_DIR)
    out_dir = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else OUT_DIR)
    os.makedirs(out_dir, exist_ok=True)
    for name, data in icons.files():
        with open(os.path.join(out_dir, name), 'wb') as f:
            f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
