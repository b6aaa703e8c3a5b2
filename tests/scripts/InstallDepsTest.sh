#!/usr/bin/env bash
# What install-deps.sh does with /etc/locale.gen and the Japanese locales: the lines only keep the
# locales from a later locale-gen, so the script never asks a password for them nor fails for want
# of them, and keeps every byte of the lines it finds; a package it cannot install or a locale it
# cannot make is named with all the commands left to run, a sudo that refused is not asked again,
# and those commands run to the end. Each case runs the script for `test` as root or as the user
# nobody, in a private mount namespace whose /etc is a copy of the machine's with the case's own
# /etc/locale.gen, with stand-ins for the tools, apt-get, sudo (which asks a password, asks none,
# or is not there) and mostly for the locale list too; the last cases use the machine's own
# localedef, locale and locale-gen over a private /usr/lib/locale, where it has them. Exits 77
# (skipped) where the machine cannot make such a namespace.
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
fake=$work/fake
mkdir "$bin" "$fake"
# The machine's own commands, for the cases that use them, and the stand-ins before them.
system=/usr/sbin:/usr/bin:/sbin:/bin
# Set once /usr/lib/locale is a tmpfs of this namespace's own, where those cases make locales.
private_archive=

# The commands the script and the stand-ins call, and nothing else on the PATH: a sudo of the
# machine's own must not answer for the stand-in.
for tool in bash sh env id grep sed sort cat tail sleep cp true; do
  ln -s "$(type -P "$tool")" "$bin/$tool"
done
# The tools, and apt-get, which as root installs xmllint (the one tool a case takes away) and
# otherwise fails as apt-get does. A case takes away the commands it names in without.
make_stand_ins() {
  local tool
  for tool in cmake g++ ninja xmllint clang++ clang-format; do
    printf '#!/bin/sh\nexit 0\n' >"$bin/$tool"
  done
  cat >"$bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>$work/calls
if [ "\$(id -u)" -ne 0 ]; then
  echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" >&2
  exit 100
fi
case " \$* " in
  *" install "*" libxml2-utils "*) cp $bin/cmake $bin/xmllint ;;
esac
EOF
  chmod 755 "$bin"/*
}
# localedef as this glibc's: it makes the locale (the name goes to the file made), then ends with 1
# for its warning that Shift_JIS is not ASCII compatible unless told not to give it.
cat >"$fake/localedef" <<'EOF'
#!/bin/sh
for name; do :; done
echo "$name" >>"${0%/*}/../made"
case " $* " in
  *" --no-warnings=ascii "*) ;;
  *" SHIFT_JIS "*)
    echo "[warning] character map \`SHIFT_JIS' is not ASCII compatible, locale not ISO C" \
      "compliant [--no-warnings=ascii]" >&2
    exit 1
    ;;
esac
EOF
# The locale list, as LOCALES says: the three Japanese locales among others (all); those, then after
# a pause many more, as a machine with many locales writes them in parts (paused); all but
# ja_JP.pck (no-pck), or none of the three (no-ja), until localedef makes them. Each is listed
# under its name in `locale -a`, then the name localedef makes it by.
cat >"$fake/locale" <<'EOF'
#!/bin/sh
printf 'C\nC.utf8\nPOSIX\n'
for pair in ja_JP.eucjp:ja_JP.eucJP ja_JP.utf8:ja_JP.UTF-8 ja_JP.pck:ja_JP.PCK; do
  case $LOCALES:${pair%:*} in
    no-ja:* | no-pck:ja_JP.pck) grep -qx "${pair#*:}" "${0%/*}/../made" || continue ;;
  esac
  echo "${pair%:*}"
done
[ "$LOCALES" = paused ] || exit 0
sleep 0.5
i=0
while [ $i -lt 2000 ]; do
  echo "xx_XX.iso8859$i"
  i=$((i + 1))
done
EOF
# sudo that asks a password (SUDO_ASKS=1), as for a user without a terminal, or that asks none and
# runs the command as root (setpriv, which the user nobody may run so with the capabilities a case
# gives it).
setpriv=$(command -v setpriv)
cat >"$bin/sudo.stand-in" <<EOF
#!/bin/sh
# One line a call, for what it begins with: -n, or the command that asks a password.
echo "sudo \$1" >>$work/calls
if [ "\$1" = -n ]; then
  shift
  refusal="a password is required"
else
  refusal="a terminal is required to read the password"
fi
[ "\$SUDO_ASKS" = 1 ] || exec $setpriv --reuid=0 --regid=0 --clear-groups "\$@"
echo "sudo: \$refusal" >&2
exit 1
EOF
chmod 755 "$bin"/* "$fake"/*
for package in Qt5Core GTest; do
  mkdir -p "$work/prefix/lib/cmake/$package"
  touch "$work/prefix/lib/cmake/$package/${package}Config.cmake"
done
touch "$work/calls" "$work/made"
chmod 666 "$work/calls" "$work/made"
chmod -R a+rX "$work"

# /etc is a copy of the machine's from here on (after the chmod above: the copy keeps the modes of
# what it copies), so that a case can make /etc/locale.gen anything and the machine's own stays
# as it is.
cp -a /etc "$work/etc"
listed=$work/etc/locale.gen
rm -f "$listed"
touch "$listed"
{
  mount --bind "$work/etc" /etc && mount --bind "$listed" /etc/locale.gen &&
    mount -o remount,bind,ro /etc/locale.gen && umount /etc/locale.gen
} 2>/dev/null || skip "no bind mount, or no read-only one, here"

# What the script names to install the one tool a case takes away, and to end the file's last line.
install='    apt-get update && apt-get install -y --no-install-recommends libxml2-utils\n'
end_line="    [ -z \"\$(tail -c1 /etc/locale.gen)\" ] || echo >>/etc/locale.gen\n"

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

# Makes /etc/locale.gen what a case has: the bytes given in a file that all, root, or root alone
# may read and write (all, root, private), or that root reads on a read-only mount (none); or a
# directory, a FIFO or nothing (dir, fifo, absent).
make_file() {
  local bytes=$1 kind=$2
  rm -rf "$listed"
  case $kind in
    absent) ;;
    dir) mkdir "$listed" ;;
    fifo) mkfifo "$listed" ;;
    *)
      printf '%b' "$bytes" >"$listed"
      case $kind in
        all) chmod 666 "$listed" ;;
        private) chmod 600 "$listed" ;;
        *) chmod 644 "$listed" ;;
      esac
      [ "$kind" != none ] ||
        { mount --bind "$listed" /etc/locale.gen && mount -o remount,bind,ro /etc/locale.gen; }
      ;;
  esac
}

# /etc/locale.gen is still what make_file made of the kind given, holding the bytes given.
expect_kind() {
  local bytes=$1 kind=$2
  case $kind in
    absent) [ ! -e "$listed" ] || fail "the file is there now" ;;
    dir) [[ -d $listed && -z $(ls -A "$listed") ]] || fail "the directory changed" ;;
    fifo) [ -p "$listed" ] || fail "the FIFO changed" ;;
    *) expect_file "$bytes" "the file holds" ;;
  esac
}

# One case: its name, who runs the script (root or nobody), its sudo (asks, free or none), the
# locale list (all, paused, no-pck or no-ja; or real: the machine's own locale tools over an empty
# archive), the file's bytes before and what it is (see make_file), then the script's status, the
# file's bytes afterwards and a piece of what the script tells (where empty, it tells nothing). A
# script that waits is stopped, and fails the case. Where set, without names the commands the cases
# take away and lang the locale the script runs under.
check() {
  case=$1
  local user=$2 sudo=$3 before=$5 kind=$6 want_status=$7 after=$8 told=$9
  case_locales=$4
  case_path=$fake:$bin
  if [ "$case_locales" = real ]; then
    # Only ever the private archive: the machine's own locales stay as they are.
    [ -n "$private_archive" ] || { fail "no private /usr/lib/locale"; return; }
    case_path=$bin:$system
    find /usr/lib/locale -mindepth 1 -delete
  fi
  make_file "$before" "$kind"
  : >"$work/calls"
  : >"$work/made"
  make_stand_ins
  local tool
  for tool in ${without:-}; do
    rm "$bin/$tool"
  done
  rm -f "$bin/sudo"
  [ "$sudo" = none ] || ln -s sudo.stand-in "$bin/sudo"
  local env=()
  [ -z "${lang:-}" ] || env=(LC_ALL="$lang")
  local as=()
  [ "$user" = root ] ||
    as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  # Only a sudo that asks nothing gives nobody the way to root.
  [ "$user" = root ] || [ "$sudo" != free ] ||
    as+=("--inh-caps=+setuid,+setgid" "--ambient-caps=+setuid,+setgid")
  local status=0
  (cd "$work" && timeout -k 5 60 "${as[@]}" env -i PATH="$case_path" "${env[@]}" \
    CMAKE_PREFIX_PATH="$work/prefix" SUDO_ASKS="$([ "$sudo" = asks ] && echo 1 || echo 0)" \
    LOCALES="$case_locales" bash install-deps.sh test </dev/null >"$work/out" 2>"$work/err") ||
    status=$?
  [ "$kind" != none ] || umount /etc/locale.gen
  local err
  err=$(cat "$work/err")
  [ "$status" -eq "$want_status" ] || fail "status $status: $err"
  expect_kind "$after" "$kind"
  [[ $err != *"install-deps.sh: line "* ]] || fail "a shell error: $err"
  if [ -n "$told" ]; then
    told=$(printf '%b' "$told")
    [[ $err == *"$told"* ]] || fail "not told '$told', but: $err"
  elif [ -n "$err" ]; then
    fail "told: $err"
  fi
  # Only a locale or a tool that is not there is worth a password, and a sudo that refused is not
  # asked again.
  local allowed='sudo -n'
  [[ $case_locales != @(no-pck|no-ja|real) ]] || allowed+=$'\nsudo localedef'
  if [[ " ${without:-} " == *" xmllint "* ]]; then
    allowed+=$'\nsudo apt-get\napt-get update'
    allowed+=$'\napt-get install -y --no-install-recommends libxml2-utils'
  fi
  ! grep -qvxF "$allowed" "$work/calls" || fail "called what asks or installs: $(cat "$work/calls")"
  [ "$sudo" != asks ] || [ "$(grep -cvxF 'sudo -n' "$work/calls")" -le 1 ] ||
    fail "asked a sudo that refused again: $(cat "$work/calls")"
}

# The locales there now, as the last case's `locale -a` lists them.
locales_there() {
  env -i PATH="$case_path" LOCALES="$case_locales" locale -a
}

# The commands the last case named, run by hand as root under `sh -e`, twice: each run ends with 0
# and leaves the bytes given in the file, and the locales are all there.
run_named() {
  local run
  for run in first second; do
    sed -n 's/^    //p' "$work/err" | env -i PATH="$case_path" sh -e ||
      fail "the named commands failed"
    expect_file "$1" "the named commands left, run a $run time,"
  done
  [ "$(locales_there | grep -c '^ja_JP\.')" -eq 3 ] ||
    fail "the named commands left a locale unmade"
}

none='# ja_JP.UTF-8 UTF-8\n'
lines='ja_JP.UTF-8 UTF-8\nja_JP.eucJP EUC-JP\nja_JP.PCK SHIFT_JIS\n'
all=$none$lines
unlisted='does not list ja_JP.UTF-8 ja_JP.eucJP ja_JP.PCK,'
check "a sudo that asks a password" nobody asks all "$none" root 0 "$none" "$unlisted"
run_named "$all"
check "no sudo" nobody none all "$none" root 0 "$none" "$unlisted"
check "a sudo that asks nothing" nobody free all "$none" root 0 "$all" ''
check "root" root none all "$none" root 0 "$all" ''
# Where the lines could not be added, what kept them out is told before the commands.
read_only="Read-only file system\ninstall-deps.sh: /etc/locale.gen $unlisted"
check "root, the file on a read-only mount" root none all "$none" none 0 "$none" "$read_only"
run_named "$all"
check "a sudo that asks nothing, the file on a read-only mount" nobody free all "$none" none 0 \
  "$none" "$read_only"
others='ja_JP.utf8 UTF-8\nja_JP.EUC-JP EUC-JP\n  ja_JP.pck SHIFT_JIS\n'
check "listed under other spellings" nobody asks all "$others" root 0 "$others" ''

# locale-gen makes a locale only from a line that ends with its newline and gives a charmap after
# the name: a name alone, or the last line without its newline, lists nothing. The lines added go
# on lines of their own; where the unended last line would list a locale, its newline alone does.
check "a name without its charmap" nobody free all 'ja_JP.eucjp\n' root 0 "ja_JP.eucjp\n$lines" ''
check "root, a name alone without its newline" root none all 'ja_JP.eucJP' root 0 \
  "ja_JP.eucJP\n$lines" ''
mine='en_US.UTF-8 UTF-8\n# de_DE.UTF-8 UTF-8'
check "root, the last line without its newline" root none all "$mine" root 0 "$mine\n$lines" ''
check "a sudo that asks nothing, the last line without its newline" nobody free all "$mine" root 0 \
  "$mine\n$lines" ''
check "a sudo that asks a password, the last line without its newline" nobody asks all "$mine" \
  root 0 "$mine" "$unlisted"
run_named "$mine\n$lines"
unended=${all%'\n'}
check "the last Japanese line without its newline" nobody asks all "$unended" root 0 "$unended" \
  'does not list ja_JP.PCK, which'
run_named "$all"
check "root, the last Japanese line without its newline" root none all "$unended" root 0 "$all" ''
check "a sudo that asks nothing, the last Japanese line without its newline" nobody free all \
  "$unended" root 0 "$all" ''
spelled="${none}ja_JP.UTF-8 UTF-8\nja_JP.pck SHIFT_JIS\nja_JP.eucjp EUC-JP"
check "root, the last Japanese line under another spelling without its newline" root none all \
  "$spelled" root 0 "$spelled\n" ''

# A file the user may not read is read through a sudo that asks nothing; otherwise the script says
# so once, with the commands, which change nothing where the lines are there.
check "a file only root reads, a sudo that asks nothing" nobody free all "$none" private 0 \
  "$all" ''
cannot='cannot read /etc/locale.gen to see whether it lists ja_JP.UTF-8 ja_JP.eucJP ja_JP.PCK,'
check "a file only root reads, a sudo that asks a password" nobody asks all "$all" private 0 \
  "$all" "$cannot"
run_named "$all"
check "a file only root reads, no sudo" nobody none all "$none" private 0 "$none" "$cannot"
run_named "$all"

# Where locale-gen finds no lines (no file, an empty one), it keeps every locale; a directory or
# a FIFO can take no line. None is waited on.
check "root, no file" root none all '' absent 0 '' ''
check "an empty file" nobody asks all '' root 0 '' ''
check "root, a directory" root none all '' dir 0 '' ''
check "root, a FIFO" root none all '' fifo 0 '' ''
check "a FIFO" nobody asks all '' fifo 0 '' ''

# Whether a locale is there does not hang on when a reader of the list leaves.
check "a locale list written in parts" nobody none paused "$all" root 0 "$all" ''
check "root, a locale list written in parts" root none paused "$none" root 0 "$all" ''

# A locale that cannot be made is named with the commands that make and list it; those run to the
# end under `sh -e`, though localedef warns about Shift_JIS.
made='could not make ja_JP.PCK; as root, run:\n'
made+='    localedef --no-warnings=ascii -i ja_JP -f SHIFT_JIS ja_JP.PCK\n'
check "a locale sudo may not make" nobody asks no-pck "$all" root 1 "$all" "$made"
run_named "$all"
check "a locale sudo may not make nor list" nobody asks no-pck "$none" root 1 "$none" \
  "$made$end_line    grep -qxF"
run_named "$all"
check "root, a locale to make and list" root none no-pck "$none" root 0 "$all" ''
check "a sudo that asks nothing, a locale to make" nobody free no-pck "$all" root 0 "$all" ''

# A package that cannot be installed or a locale that cannot be made is named with every command
# left, in the order they run, and a sudo that refused is not asked again. With no apt-get, the
# locales left are named with the packages.
make_all='    localedef --no-warnings=ascii -i ja_JP -f UTF-8 ja_JP.UTF-8\n'
make_all+='    localedef --no-warnings=ascii -i ja_JP -f EUC-JP ja_JP.eucJP\n'
make_all+='    localedef --no-warnings=ascii -i ja_JP -f SHIFT_JIS ja_JP.PCK\n'
list_all=$end_line
for line in 'ja_JP.UTF-8 UTF-8' 'ja_JP.eucJP EUC-JP' 'ja_JP.PCK SHIFT_JIS'; do
  list_all+="    grep -qxF '$line' /etc/locale.gen || echo '$line' >>/etc/locale.gen\n"
done
japanese='ja_JP.UTF-8 ja_JP.eucJP ja_JP.PCK; as root, run:\n'
check "a sudo that refuses, no Japanese locale" nobody asks no-ja "$all" root 1 "$all" \
  "could not make $japanese$make_all"
run_named "$all"
without=xmllint
check "a sudo that refuses, a tool missing" nobody asks all "$all" root 1 "$all" \
  "could not install libxml2-utils; as root, run:\n$install"
run_named "$all"
check "a sudo that refuses, a tool, the locales and their lines missing" nobody asks no-ja \
  "$none" root 1 "$none" \
  "could not install libxml2-utils or make $japanese$install$make_all$list_all"
run_named "$all"
check "a sudo that asks nothing, a tool missing" nobody free all "$all" root 0 "$all" ''
without='xmllint apt-get'
no_apt_get='no apt-get here; install by hand what these Debian packages hold: libxml2-utils\n'
check "root, no apt-get, a tool and a locale missing" root none no-pck "$none" root 1 "$none" \
  "${no_apt_get}install-deps.sh: missing ja_JP.PCK; as root, run:\n    localedef"
run_named "$all"
check "no apt-get, no sudo, a tool and the locales missing" nobody none no-ja "$all" root 1 \
  "$all" "${no_apt_get}install-deps.sh: missing $japanese$make_all"
without=

# The machine's own locale tools, over a private /usr/lib/locale where the machine has them.
lacking_locale_tools() {
  local tool source
  for tool in locale-gen localedef locale; do
    PATH=$system command -v "$tool" >/dev/null || { echo "no $tool"; return; }
  done
  for source in locales/ja_JP locales/en_US charmaps/EUC-JP charmaps/SHIFT_JIS; do
    source=/usr/share/i18n/$source
    [ -e "$source" ] || [ -e "$source.gz" ] || { echo "no $source"; return; }
  done
}
# locale-gen makes the archive anew from the lines of /etc/locale.gen alone: afterwards the Japanese
# locales and the user's own are there.
run_locale_gen() {
  local out name there
  out=$(env -i PATH="$system" locale-gen 2>&1) || fail "locale-gen failed: $out"
  there=$(env -i PATH="$system" locale -a)
  for name in en_US.utf8 ja_JP.utf8 ja_JP.eucjp ja_JP.pck; do
    [[ $'\n'$there$'\n' == *$'\n'$name$'\n'* ]] || fail "locale-gen left no $name: $out"
  done
}
lacking=$(lacking_locale_tools)
if [ -z "$lacking" ]; then
  mount -t tmpfs tmpfs /usr/lib/locale 2>/dev/null && private_archive=1 ||
    lacking="no private /usr/lib/locale"
fi
if [ -n "$lacking" ]; then
  echo "skipped: the cases with this machine's own locale tools: $lacking"
else
  # Whatever the locale, the messages name the locales alone.
  case="making ja_JP.PCK"
  env -i PATH="$system" localedef --no-warnings=ascii -i ja_JP -f SHIFT_JIS ja_JP.PCK ||
    fail "localedef failed"
  lang=ja_JP.PCK
  check "Shift_JIS, a sudo that asks a password" nobody asks all "$none" root 0 "$none" "$unlisted"
  check "Shift_JIS, a file only root reads" nobody asks all "$all" private 0 "$all" "$cannot"
  check "Shift_JIS, a sudo that refuses" nobody asks no-ja "$all" root 1 "$all" \
    "could not make $japanese"
  check "Shift_JIS, no sudo" nobody none no-ja "$all" root 1 "$all" "missing $japanese"
  without='xmllint apt-get'
  check "Shift_JIS, no apt-get" root none no-ja "$all" root 1 "$all" "missing $japanese"
  lang=
  without=

  # The script as root, or the commands it names when sudo refuses, over a file whose last Japanese
  # line has no newline and where another is a name alone, leave lines that locale-gen makes every
  # locale from, the user's own with them.
  own='en_US.UTF-8 UTF-8\nja_JP.eucJP\nja_JP.UTF-8 UTF-8\nja_JP.PCK SHIFT_JIS'
  kept="$own\nja_JP.eucJP EUC-JP\n"
  check "root, this machine's own locale tools" root none real "$own" root 0 "$kept" ''
  run_locale_gen
  check "a sudo that refuses, this machine's own locale tools" nobody asks real "$own" root 1 \
    "$own" "could not make $japanese$make_all"
  run_named "$kept"
  run_locale_gen
fi
echo "$failures failed"
[ "$failures" -eq 0 ]
