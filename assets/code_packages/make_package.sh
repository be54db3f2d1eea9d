#!/bin/sh
# Assembles a code package from its folder: header, main (the main code
# file's name), files/ (the package files, written as they are) and
# initial.lua (the code of a new project), each text converted to GBK, cut
# by "|fg|", every package file followed by "|fs|" and its name. Also writes
# the package's library list from library.ini.
# Usage: make_package.sh <package folder> <output package> <output list>
set -eu
src=$1
out=$2
list=$3
gbk() { iconv -f UTF-8 -t GBK; }
tmp="$out.part"
{
    gbk < "$src/header"
    printf '|fg|'
    gbk < "$src/main"
    for f in "$src"/files/*; do
        printf '|fg|'
        if grep -q -e '|fg|' -e '|fs|' "$f"; then
            echo "make_package.sh: $f holds a separator" >&2
            exit 1
        fi
        cat "$f"
        printf '|fs|'
        basename "$f" | tr -d '\n' | gbk
    done
    printf '|fg|'
    # The studio's texts end their lines with CR LF.
    sed 's/$/\r/' "$src/initial.lua" | gbk
} > "$tmp"
mv "$tmp" "$out"
gbk < "$src/library.ini" > "$list"
