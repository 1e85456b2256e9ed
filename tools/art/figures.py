# SPDX-License-Identifier: MIT
"""Hand-drawn 32x32 figures: the standing villains and the innocents."""

from pixelart import Canvas

PISTOL_VILLAIN = Canvas.from_text('''
................................
...........kkkkkk
..........kkkkkkkk
..........kkkkkkkk
..........kkkkkkkk
........kkkkkkkkkkkk
..........kSSSSSSk
..........kkkkkkkk
..........kkwkkwkk
..........kSSSSSSk
..........kddSSddk
..........kdkkkkdk
...........kddddk
............kSSk
.......kkkkkkkkkkkkk....kkkkkkk.
......kwkwwwwwwwwwwkkkkkkdddddk.
......kwkkkkkkkkkkkwwwwkSSkkkkk.
......kwkwwwwwwwwwwkkkkkSSk
......kwkkkkkkkkkkkk....kk
......kwkwwwwwwwwwwk
......kwkkkkkkkkkkkk
......kwkwwwwwwwwwwk
......kSkkkkkkkkkkkk
......kSkmmmmyymmmmk
......kkknnnnnnnnnnk
........knnnnnnnnnnk
........knnnnkknnnnk
........knnnk..knnnk
........knnnk..knnnk
........knnnk..knnnk
.......kkkkkk..kkkkkk
.......kkkkkk..kkkkkk
''')

RIFLE_VILLAIN = Canvas.from_text('''
..........kkkkk
.........kkkkkkk
.........kkkkkkkkk
.........kkSSSSSk
.........kkkkkwkk
.........kkSSSSSSk
..........kddSSkk
.........kkkkkkkkkkkkkkkkkkkkkkk
........kmmmmmmkddddkmmmmmk
.......kdkmmmmkSSkkkkkkSSk
.......kddkkkkkddddddddk
.......kdddddddkkkkkkkkk
.......kdddddddk
.......kdddddddk
.......kdddddddk
.......kmmmmmmmkkkkkk
.......knnnnnnnnnnnnnk
.......knnnnnnnnnnnnnk
.......knnnnnkkkkknnnk
........knnnnk...knnnk
..kkkkkkknnnnk...knnnk
.kknnnnnnnnnnk...knnnkkkk
.kkkkkkkkkkkkk...kkkkkkkkk
''')

_BOSS_BODY = Canvas.from_text('''
.........kkkkkkkk
........kkkkkkkkkk
........kkkkkkkkkk
........kwwwwwwwwk
.....kkkkkkkkkkkkkkkk
........kSSSSSSSSk
........kkwkkkwkkk
........kSkkSSkkSk
........kSSSSSSSSk
........kSSkkkSoooor
.........kSSSSSSk
..........kkkkkk
...kkkkkkkwwrrwwkkkkkkk
..knnnnnnnkwrrwknnnnnnnk
..knnnnnnnnkrrknnnnnnnnk
..knnnnnnnnnrrnnnnnnnnnk
..knnnnnnnnnrrnnnnnnnnnk
..knknnnnnnnkknnnnnnnknk
..knknnnnnnnnnnnnnnnnknk
..knknnnnnnnnnnnnnnnnknk
..knknnnnnnnnnnnnnnnnknk
..knknnnnnnnnnnnnnnnnknk
..kkkkkkkkkkkkkkkkkkkkkk
..kkkknnnnnnnnnnnnnnkkkk
.....knnnnnnnnnnnnnnk
.....knnnnnnkknnnnnnk
.....knnnnnk..knnnnnk
.....knnnnnk..knnnnnk
.....knnnnnk..knnnnnk
....kkkkkkkk..kkkkkkkk
....kkkkkkkk..kkkkkkkk
''')

_DRUM_GUN = Canvas.from_text('''
.......................k..
kkkkk.kkkkkkkkkkkkkkkkkkkk
kmmmmkkssssssskksdsdsdsdsk
kmmmmmkddddddddkkkkkkkkkkk
.kkmmmkkkkkkkkkkkkkSSk
...kkkk.kSk.kkkkk.kSSk
........kSk.kdddddk.kk
........kkkkkddsddk
...........kdddddk
............kkkkk
''', width=26, height=10)


def _boss():
    boss = Canvas()
    boss.paste(_BOSS_BODY)
    boss.paste(_DRUM_GUN, 5, 17)
    return boss


MACHINE_GUN_BOSS = _boss()

_LADY = Canvas.from_text('''
....kkk
...kmmmk
...kmmmkkkk
....kmmmmmmk
...kmmmmmmmmk
...kmmmmSSSSk
...kmmmSSkSSk
...kmmmSSSSSSk
....kmmSSSSSk
.....kmSSrSk
......kkSSkk
.....kkkSSkk
....kffwwffkkkk
...kfffffffffSSk
...kffffkkkkkkk
...kffffk
...kffffk
..kffffffk
..kfffffffk
.kffffffffk
.kfffffffffk
kffffffffffk
kfffffffffffk
kkkkkkkkkkkkk
...kSk..kSk
...kSk..kSk
...kSk...kSk
..kkkk...kkkk
..kkkk...kkkk
''', width=16)

_PRAM = Canvas.from_text('''
..kkkkk
.kbbbbbkk
kbnbbbbbbk
kbnbbbbbbbk
kbnbbbbbbbbk
kkkkkkkkkkkkkkkk
kbbbbbbbbbbbbbbk
kwwwwwwwwwwwwwwk
.kbbbbbbbbbbbbk
..kbbbbbbbbbbk
...kkkkkkkkkk
....k......k
..kkkk...kkkk
.kdsdk..kdsdk
.ksksk..ksksk
.kdsdk..kdsdk
..kkk....kkk
''', width=16, height=20)


def _momma():
    picture = Canvas()
    picture.paste(_PRAM, 16, 12)
    for x, y in ((13, 15), (14, 15), (15, 16), (16, 17)):
        picture.put(x, y, 'k')
    picture.paste(_LADY, 0, 0)
    return picture


MOMMA = _momma()

POLICE = Canvas.from_text('''
...............kk
.............kkkkkk
............kbbbbbbk
...........kbbbbbbbbk
...........kbbbssbbbk
...........kbbsyysbbk
...........kbbbssbbbk
..........kkkkkkkkkkkk
...........kSSSSSSSSk
...........kSkSSSSkSk
...........kSSSSSSSSk
...........kSkkkkkkSk
...........kkSSSSSSkk
............kkkkkkkk
........kkkkkkkkkkkkkkkk
........kbkbbbbbbbbbbkbk
........kbkbbbbsbbssbkbk
........kbkbbbbbbbssbkbk
........kbkbbbbsbbbbbkbk
........kbkbbbbbbbbbbkbk
........kbkbbbbsbbbbbkbk
........kbkbbbbbbbbbbkbk
........kbkbbbbsbbbbbkbk
........kbkkkkksskkkkkbk
........kwkbbbbbbbbbbkwk
........kkkbbbbbbbbbbkkk
..........knnnnnnnnnnk
..........knnnnkknnnnk
..........knnnk..knnnk
..........knnnk..knnnk
.........kkkkkk..kkkkkk
.........kkkkkk..kkkkkk
''')
