#!/bin/sh
# Aligns and signs 编译.apk into 编译完毕.apk with the author's own key.
#
# The key is made once, in the studio's folder of the user's settings
# (QUILKIT4 under $XDG_CONFIG_HOME, else ~/.config). Its password is
# $QUILKIT_ANDROID_KEY_PASSWORD when that is set; otherwise one is made at
# random with the key and kept beside it, readable by the user alone.
# The package appears under its name only once it is whole; when a tool
# fails, what it said is left in 签名失败.txt instead.
cd "$(dirname "$0")" || exit 1
LC_ALL=C.UTF-8
export LC_ALL

input=编译.apk
output=编译完毕.apk
failed=签名失败.txt
aligned=编译.对齐.apk
log="$failed.part"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/QUILKIT4"
keystore="$settings/android-signing.p12"
passwordFile="$settings/android-signing.password"
alias=quilkit

rm -f "$failed" "$aligned" "$output.part" "$log"

fail() {
    { echo "$1"; [ -f "$log" ] && cat "$log"; } > "$failed.tmp"
    rm -f "$aligned" "$output.part" "$log" "$keystore.tmp"
    mv -f "$failed.tmp" "$failed"
    exit 1
}

[ -f "$input" ] || fail "没有找到$input"

# The key and its password are the user's alone.
umask 077
mkdir -p "$settings" || fail "无法创建设置文件夹$settings"
if [ -z "${QUILKIT_ANDROID_KEY_PASSWORD:-}" ]; then
    if [ -f "$passwordFile" ]; then
        QUILKIT_ANDROID_KEY_PASSWORD=$(cat "$passwordFile")
    elif [ -f "$keystore" ]; then
        fail "签名密钥$keystore的密码既未由QUILKIT_ANDROID_KEY_PASSWORD给出，也不在$passwordFile中"
    else
        QUILKIT_ANDROID_KEY_PASSWORD=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
        [ -n "$QUILKIT_ANDROID_KEY_PASSWORD" ] || fail "无法生成签名密钥的密码"
        printf '%s' "$QUILKIT_ANDROID_KEY_PASSWORD" > "$passwordFile.tmp" &&
            mv -f "$passwordFile.tmp" "$passwordFile" || fail "无法写入$passwordFile"
    fi
fi
export QUILKIT_ANDROID_KEY_PASSWORD

# Passwords go to the tools through the environment, never on their command
# line, where other users could read them.
if [ ! -f "$keystore" ]; then
    rm -f "$keystore.tmp"
    keytool -genkeypair -keystore "$keystore.tmp" -storetype PKCS12 \
        -storepass:env QUILKIT_ANDROID_KEY_PASSWORD -alias "$alias" \
        -keyalg RSA -keysize 2048 -validity 10000 -dname "CN=QUILKIT4" > "$log" 2>&1 &&
        mv -f "$keystore.tmp" "$keystore" || fail "无法生成签名密钥$keystore"
fi
umask 022

# Aligning after signing would break the signature.
zipalign -f -p 4 "$input" "$aligned" > "$log" 2>&1 || fail "zipalign无法对齐$input"
apksigner sign --ks "$keystore" --ks-pass env:QUILKIT_ANDROID_KEY_PASSWORD \
    --ks-key-alias "$alias" --v4-signing-enabled false \
    --out "$output.part" "$aligned" > "$log" 2>&1 || fail "apksigner无法签名$input"
mv -f "$output.part" "$output"
rm -f "$aligned" "$log"
exit 0
