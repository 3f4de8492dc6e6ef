# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's field read from a screenshot taken by xsession.sh, the game window's client area
# at X, Y. Sourced by the tests that play the real program.

# The field of a screenshot as 25 lines of 10 characters, the top row first: '.' for a white
# cell, 'X' for any other colour. Each cell is sampled inside its one-pixel border.
field() {
    # shellcheck disable=SC2154 # xsession.sh makes the folder of the screenshots
    convert "$work/$1.png" -crop "160x400+$((X + 112))+$((Y + 8))" +repage \
        -filter point -resize '10x25!' -depth 8 txt:- |
        awk -F'[ ,:]+' 'NR > 1 { cell[$1, $2] = ($0 ~ /#FFFFFF/) ? "." : "X" }
             END { for (y = 0; y < 25; y++) { line = ""
                       for (x = 0; x < 10; x++) line = line cell[x, y]; print line } }'
}

# Bounds of the coloured cells of a field as "LEFT RIGHT TOP BOTTOM" (columns from 1 on the
# left, rows from 1 at the bottom), or nothing for an empty field.
bounds() {
    awk '{ for (x = 1; x <= 10; x++) if (substr($0, x, 1) == "X") {
               y = 26 - NR; n++
               if (!l || x < l) l = x; if (x > r) r = x
               if (y > t) t = y; if (!b || y < b) b = y } }
         END { if (n) print l, r, t, b }'
}
