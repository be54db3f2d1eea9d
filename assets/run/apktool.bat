#!/bin/sh
# Builds the Android package from the application project the studio wrote:
#     apktool.bat b anz 编译.apk
# The package appears under its name only once it is whole. When apktool
# fails, what it said is left in 编译失败.txt instead.
cd "$(dirname "$0")" || exit 1
# apktool needs a UTF-8 locale for file names that are not ASCII.
LC_ALL=C.UTF-8
export LC_ALL

failed=编译失败.txt
if [ "$#" -ne 3 ] || [ "$1" != b ]; then
    echo "用法：apktool.bat b <应用工程文件夹> <安装包>" > "$failed"
    exit 2
fi
project=$2
package=$3
partial="$package.part"
log="$failed.part"
rm -f "$failed" "$partial" "$log"

# -f: never reuse a build folder left by an earlier export.
if apktool b -f -o "$partial" "$project" > "$log" 2>&1 && [ -f "$partial" ]; then
    mv -f "$partial" "$package"
    rm -f "$log"
    exit 0
fi
rm -f "$partial"
mv -f "$log" "$failed"
exit 1
