#!/usr/bin/env bash
# What install-deps.sh does with /etc/locale.gen when every tool and the three Japanese locales are
# there: the lines only keep the locales from a later locale-gen, so the script never asks a
# password for them nor fails for want of them. Each case runs the script for `test` as root or as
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
for tool in bash sh env id grep sed sort cat; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
for tool in cmake g++ ninja xmllint clang++ clang-format localedef; do
  printf '#!/bin/sh\nexit 0\n' >"$bin/$tool"
done
printf '#!/bin/sh\necho "apt-get $*" >>%s/calls\nexit 1\n' "$work" >"$bin/apt-get"
printf '#!/bin/sh\nprintf "C\\nC.utf8\\nPOSIX\\nja_JP.eucjp\\nja_JP.pck\\nja_JP.utf8\\n"\n' >"$bin/locale"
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

# One case: its name, who runs the script (root or nobody), its sudo (asks, free or none), the
# file's lines before and who may write it (all, root, or none: a read-only mount), then the lines
# it holds afterwards and whether the script names the commands that add them.
check() {
  case=$1
  local user=$2 sudo=$3 before=$4 writers=$5 after=$6 named=$7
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
    SUDO_ASKS="$([ "$sudo" = asks ] && echo 1 || echo 0)" bash install-deps.sh test \
    </dev/null >"$work/out" 2>"$work/err") || status=$?
  [ "$status" -eq 0 ] || fail "status $status: $(cat "$work/err")"
  [ "$(cat "$listed")" = "$(printf '%b' "$after")" ] || fail "the file holds: $(cat "$listed")"
  if [ "$named" = yes ]; then
    grep -q "does not list" "$work/err" || fail "the commands were not named: $(cat "$work/err")"
  elif [ -s "$work/err" ]; then
    fail "told: $(cat "$work/err")"
  fi
  if grep -vx 'sudo -n' "$work/calls" | grep -q .; then
    fail "called what asks or installs: $(cat "$work/calls")"
  fi
}

none='# ja_JP.UTF-8 UTF-8\n'
all="$none"'ja_JP.UTF-8 UTF-8\nja_JP.eucJP EUC-JP\nja_JP.PCK SHIFT_JIS'
check "a sudo that asks a password" nobody asks "$none" root "$none" yes
check "no sudo" nobody none "$none" root "$none" yes
check "a sudo that asks nothing" nobody free "$none" all "$all" no
check "root" root none "$none" root "$all" no
check "root, the file on a read-only mount" root none "$none" none "$none" yes
others='ja_JP.utf8 UTF-8\nja_JP.EUC-JP EUC-JP\n  ja_JP.pck SHIFT_JIS\n'
check "listed under other spellings" nobody asks "$others" root "$others" no
check "one listed as its archive names it" nobody free 'ja_JP.eucjp\n' all \
  'ja_JP.eucjp\nja_JP.UTF-8 UTF-8\nja_JP.PCK SHIFT_JIS' no
echo "$failures failed"
[ "$failures" -eq 0 ]
