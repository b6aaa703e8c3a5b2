#!/usr/bin/env bash
# What install-deps.sh does with /etc/locale.gen and the Japanese locales when every tool is there:
# the lines only keep the locales from a later locale-gen, so the script never asks a password for
# them nor fails for want of them, and keeps every byte of the lines it finds; a locale it cannot
# make is named with the commands that make it. Each case runs the script for `test` as root or as
# the user nobody, in a private mount namespace whose /etc/locale.gen is a file of the case's, with
# stand-ins for the tools, the locale list and sudo (which asks a password, asks none, or is not
# there). Exits 77 (skipped) where the machine cannot make such a namespace.
#
#     bash tests/scripts/InstallDepsTest.sh <scripts/install-deps.sh>
set -euo pipefail

script=$1
skip() {
  echo "skipped: $*"
  exit 77
}
if [ -z "${XAN_LOCALE_GEN_NAMESPACE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || skip "only root makes a mount namespace and runs as nobody"
  id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || skip "no user nobody or no setpriv"
  [ -f /etc/locale.gen ] || skip "no /etc/locale.gen to stand in for"
  [ -e /usr/share/i18n/locales/de_DE ] || skip "no locale sources"
  unshare --mount true 2>/dev/null || skip "no mount namespace here"
  XAN_LOCALE_GEN_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

# In /tmp, whatever TMPDIR says: nobody has to reach it.
work=$(mktemp -d -p /tmp)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$script" "$work/install-deps.sh"
bin=$work/bin
mkdir "$bin"

# The commands the script calls, and nothing else on the PATH: a sudo of the machine's own must not
# answer for the stand-in.
for tool in bash sh env id grep sed sort cat tail sleep; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
for tool in cmake g++ ninja xmllint clang++ clang-format localedef; do
  printf '#!/bin/sh\nexit 0\n' >"$bin/$tool"
done
printf '#!/bin/sh\necho "apt-get $*" >>%s/calls\nexit 1\n' "$work" >"$bin/apt-get"
# The locale list, as LOCALES says: the three Japanese locales among others (all); those, then after
# a pause many more, as a machine with many locales writes them in parts (paused); or all but
# ja_JP.pck (no-pck).
cat >"$bin/locale" <<'EOF'
#!/bin/sh
printf 'C\nC.utf8\nPOSIX\nja_JP.eucjp\nja_JP.utf8\n'
[ "$LOCALES" = no-pck ] || echo ja_JP.pck
[ "$LOCALES" = paused ] || exit 0
sleep 0.5
i=0
while [ $i -lt 2000 ]; do
  echo "xx_XX.iso8859$i"
  i=$((i + 1))
done
EOF
# sudo that asks a password (SUDO_ASKS=1), as for a user without a terminal, or that asks none.
cat >"$bin/sudo.stand-in" <<EOF
#!/bin/sh
# One line a call, for what it begins with: -n, or the command that asks a password.
echo "sudo \$1" >>$work/calls
if [ "\$1" = -n ]; then
  shift
  [ "\$SUDO_ASKS" = 1 ] || exec "\$@"
  echo "sudo: a password is required" >&2
  exit 1
fi
[ "\$SUDO_ASKS" = 1 ] || exec "\$@"
echo "sudo: a terminal is required to read the password" >&2
exit 1
EOF
chmod 755 "$bin"/*
for package in Qt5Core GTest; do
  mkdir -p "$work/prefix/lib/cmake/$package"
  touch "$work/prefix/lib/cmake/$package/${package}Config.cmake"
done
touch "$work/calls"
chmod 666 "$work/calls"
chmod -R a+rX "$work"

listed=$work/locale.gen
touch "$listed"
{ mount --bind "$listed" /etc/locale.gen && mount -o remount,bind,ro /etc/locale.gen; } 2>/dev/null ||
  skip "no bind mount, or no read-only one, here"

failures=0
fail() {
  echo "FAILED: $case: $*"
  failures=$((failures + 1))
}
# The file holds the bytes given (as printf %b reads them); otherwise tells what it holds, after
# the words given.
expect_file() {
  cmp -s "$listed" <(printf '%b' "$1") || fail "$2: $(od -c "$listed")"
}

# One case: its name, who runs the script (root or nobody), its sudo (asks, free or none), the
# locale list (all, paused or no-pck), the file's bytes before and who may write it (all, root, or
# none: a read-only mount), then the script's status, the file's bytes afterwards and a piece of
# what the script tells (where empty, it tells nothing).
check() {
  case=$1
  local user=$2 sudo=$3 locales=$4 before=$5 writers=$6 want_status=$7 after=$8 told=$9
  printf '%b' "$before" >"$listed"
  chmod "$([ "$writers" = all ] && echo 666 || echo 644)" "$listed"
  mount -o "remount,bind,$([ "$writers" = none ] && echo ro || echo rw)" /etc/locale.gen
  : >"$work/calls"
  rm -f "$bin/sudo"
  [ "$sudo" = none ] || ln -s sudo.stand-in "$bin/sudo"
  local as=()
  [ "$user" = root ] || as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  local status=0
  (cd "$work" && "${as[@]}" env -i PATH="$bin" CMAKE_PREFIX_PATH="$work/prefix" \
    SUDO_ASKS="$([ "$sudo" = asks ] && echo 1 || echo 0)" LOCALES="$locales" \
    bash install-deps.sh test </dev/null >"$work/out" 2>"$work/err") || status=$?
  local err
  err=$(cat "$work/err")
  [ "$status" -eq "$want_status" ] || fail "status $status: $err"
  expect_file "$after" "the file holds"
  if [ -n "$told" ]; then
    told=$(printf '%b' "$told")
    [[ $err == *"$told"* ]] || fail "not told '$told', but: $err"
  elif [ -n "$err" ]; then
    fail "told: $err"
  fi
  # Only a locale that is not there is worth a password.
  local unasked='sudo -n'
  [ "$locales" != no-pck ] || unasked+=$'\nsudo localedef'
  ! grep -qvxF "$unasked" "$work/calls" || fail "called what asks or installs: $(cat "$work/calls")"
}

# The commands the last case named, run by hand as root: the file then holds the bytes given.
run_named() {
  mount -o remount,bind,rw /etc/locale.gen
  sed -n 's/^    //p' "$work/err" | env -i PATH="$bin" sh -e || fail "the named commands failed"
  expect_file "$1" "the named commands left"
}

none='# ja_JP.UTF-8 UTF-8\n'
lines='ja_JP.UTF-8 UTF-8\nja_JP.eucJP EUC-JP\nja_JP.PCK SHIFT_JIS\n'
all=$none$lines
unlisted='does not list ja_JP.UTF-8 ja_JP.eucJP ja_JP.PCK,'
check "a sudo that asks a password" nobody asks all "$none" root 0 "$none" "$unlisted"
run_named "$all"
check "no sudo" nobody none all "$none" root 0 "$none" "$unlisted"
check "a sudo that asks nothing" nobody free all "$none" all 0 "$all" ''
check "root" root none all "$none" root 0 "$all" ''
check "root, the file on a read-only mount" root none all "$none" none 0 "$none" "$unlisted"
others='ja_JP.utf8 UTF-8\nja_JP.EUC-JP EUC-JP\n  ja_JP.pck SHIFT_JIS\n'
check "listed under other spellings" nobody asks all "$others" root 0 "$others" ''
check "one listed as its archive names it" nobody free all 'ja_JP.eucjp\n' all 0 \
  'ja_JP.eucjp\nja_JP.UTF-8 UTF-8\nja_JP.PCK SHIFT_JIS\n' ''

# A file edited by hand may end without its newline: the lines go on lines of their own, and a
# Japanese line there lists its locale all the same.
mine='en_US.UTF-8 UTF-8\n# de_DE.UTF-8 UTF-8'
check "root, the last line without its newline" root none all "$mine" root 0 "$mine\n$lines" ''
check "a sudo that asks nothing, the last line without its newline" nobody free all "$mine" all 0 \
  "$mine\n$lines" ''
check "a sudo that asks a password, the last line without its newline" nobody asks all "$mine" \
  root 0 "$mine" "$unlisted"
run_named "$mine\n$lines"
unended=${all%'\n'}
check "the last Japanese line without its newline" nobody asks all "$unended" root 0 "$unended" ''

# Whether a locale is there does not hang on when a reader of the list leaves.
check "a locale list written in parts" nobody none paused "$all" root 0 "$all" ''
check "root, a locale list written in parts" root none paused "$none" root 0 "$all" ''

# A locale that cannot be made is named with the commands that make and list it.
made='could not make ja_JP.PCK; as root, run:\n    localedef -i ja_JP -f SHIFT_JIS ja_JP.PCK\n'
check "a locale sudo may not make" nobody asks no-pck "$all" root 1 "$all" "$made"
check "a locale sudo may not make nor list" nobody asks no-pck "$none" root 1 "$none" \
  "$made    grep -qxF 'ja_JP.PCK SHIFT_JIS' /etc/locale.gen ||"
echo "$failures failed"
[ "$failures" -eq 0 ]
