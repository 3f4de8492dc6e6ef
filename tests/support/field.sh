# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's field read from a screenshot taken by xserver.sh, the game window's client area
# at X, Y. Sourced by the tests that play the real program.

# The field of a screenshot as a line of characters for each row, the top row first: '.' for a
# white cell, 'X' for any other colour. Each cell is sampled inside its one-pixel border. The
# field's place, size and cells are xserver.sh's, from window_facts.txt.
# shellcheck disable=SC2154
field() {
    convert "$work/$1.png" -crop "${field_width}x$field_height+$((X + field_x))+$((Y + field_y))" \
        +repage -filter point -resize "${field_columns}x$field_rows!" -depth 8 txt:- |
        awk -F'[ ,:]+' -v columns="$field_columns" -v rows="$field_rows" \
            'NR > 1 { cell[$1, $2] = ($0 ~ /#FFFFFF/) ? "." : "X" }
             END { for (y = 0; y < rows; y++) { line = ""
                       for (x = 0; x < columns; x++) line = line cell[x, y]; print line } }'
}

# Bounds of the coloured cells of a field as "LEFT RIGHT TOP BOTTOM" (columns from 1 on the
# left, rows from 1 at the bottom), or nothing for an empty field.
bounds() {
    awk '{ for (x = 1; x <= length($0); x++) if (substr($0, x, 1) == "X") {
               n++
               if (!l || x < l) l = x; if (x > r) r = x
               if (!high) high = NR; low = NR } }
         END { if (n) print l, r, NR + 1 - high, NR + 1 - low }'
}
