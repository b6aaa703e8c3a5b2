#!/usr/bin/env bash
# Installs on a Debian machine what the named commands need, and nothing when every tool is there:
#
#     bash scripts/install-deps.sh [example] [test] [fuzz] [format]    (none named: all four)
#
# example: cmake, g++, Ninja and Qt 5 Core build the programs; test: GoogleTest, xmllint (which
# checks the sections), the locale sources (a test makes a locale with a decimal comma) and the
# Japanese locales that the tests run the programs under (ja_JP.UTF-8, ja_JP.eucJP, ja_JP.PCK), as
# a Japanese user's machine has them; fuzz: clang builds the fuzzers; format: clang-format checks
# the style. The tools and locales themselves are looked for, so ones installed some other way
# count too. As root it runs apt-get and localedef, otherwise sudo; with neither, or where a locale
# could not be made, it names what to do by hand, and fails when something is missing. Each of
# those locales that /etc/locale.gen, where that file is, lists under no spelling of its name (made
# here or before) gets its line there, as root or through a sudo that asks no password; where
# neither can add them it names the commands that do and goes on, since the tests need the
# locales, not the lines.
set -euo pipefail

needs=("$@")
[ ${#needs[@]} -gt 0 ] || needs=(example test fuzz format)

# have_<tool>: true when the tool is usable; its Debian package is in package_of.
have_cmake() { command -v cmake >/dev/null; }
have_gxx() { command -v g++ >/dev/null; }
have_ninja() { command -v ninja >/dev/null; }
have_xmllint() { command -v xmllint >/dev/null; }
have_clang() { command -v clang++ >/dev/null; }
have_clang_format() { command -v clang-format >/dev/null; }
have_locale_sources() { [ -e /usr/share/i18n/locales/de_DE ] && command -v localedef >/dev/null; }
# A CMake package: its configuration file in one of the places CMake looks on Linux.
have_cmake_package() {
  local name=$1 prefix prefixes=()
  IFS=: read -ra prefixes <<<"${CMAKE_PREFIX_PATH:-}"
  for prefix in "${prefixes[@]}" /usr/local /usr; do
    compgen -G "$prefix/lib/cmake/$name/${name}Config.cmake" >/dev/null && return 0
    compgen -G "$prefix/lib/*/cmake/$name/${name}Config.cmake" >/dev/null && return 0
  done
  return 1
}
have_qt5_core() { have_cmake_package Qt5Core; }
have_gtest() { have_cmake_package GTest; }
# A locale by the name `locale -a` lists it under: the codeset lowered, without its dashes. The
# list is read whole: a reader that left at its first match would end a `locale -a` still writing
# by SIGPIPE, and pipefail would make that a missing locale.
have_locale() {
  local list
  list=$(locale -a 2>/dev/null) || return 1
  [[ $'\n'$list$'\n' == *$'\n'"$1"$'\n'* ]]
}

# The Japanese locales the tests name: name, charmap, the name `locale -a` lists.
japanese_locales=(
  "ja_JP.UTF-8 UTF-8 ja_JP.utf8"
  "ja_JP.eucJP EUC-JP ja_JP.eucjp"
  "ja_JP.PCK SHIFT_JIS ja_JP.pck")

declare -A package_of=(
  [cmake]=cmake [gxx]=g++ [ninja]=ninja-build [qt5_core]=qtbase5-dev [gtest]=libgtest-dev
  [xmllint]=libxml2-utils [locale_sources]=locales [clang]=clang [clang_format]=clang-format)

tools=()
locales=()
for need in "${needs[@]}"; do
  case $need in
    example) tools+=(cmake gxx ninja qt5_core) ;;
    test)
      tools+=(cmake gxx ninja qt5_core gtest xmllint locale_sources)
      locales=("${japanese_locales[@]}")
      ;;
    # The fuzz build configures the whole project, tests included.
    fuzz) tools+=(cmake ninja qt5_core gtest clang) ;;
    format) tools+=(clang_format) ;;
    *)
      echo "install-deps.sh: unknown need '$need' (example, test, fuzz or format)" >&2
      exit 2
      ;;
  esac
done

missing=()
for tool in "${tools[@]}"; do
  "have_$tool" || missing+=("${package_of[$tool]}")
done
# locale-gen makes the archive again from the lines of /etc/locale.gen alone, and would drop a
# locale made without one: every locale made here or found without its line gets one. A line
# names the locale as localedef does, its codeset lowered without its punctuation
# (ja_JP.EUC-JP is ja_JP.eucjp): another spelling of the name lists it too. A last line without
# its newline is a line as well, as it is to locale-gen and grep.
listed_in_locale_gen() {
  [ -e /etc/locale.gen ] || return 0
  local name rest
  while read -r name rest || [ -n "$name" ]; do
    [[ $name == *.* ]] || continue
    local codeset=${name#*.}
    codeset=${codeset,,}
    [ "${name%%.*}.${codeset//[^a-z0-9]/}" != "$1" ] || return 0
  done </etc/locale.gen
  return 1
}
# Files a locale under missing_locales when it is not there, under unlisted_locales when it is
# there without its line.
sort_locale() {
  local name charmap listed
  read -r name charmap listed <<<"$1"
  if ! have_locale "$listed"; then
    missing_locales+=("$1")
  elif ! listed_in_locale_gen "$listed"; then
    unlisted_locales+=("$1")
  fi
}
missing_locales=()
unlisted_locales=()
for entry in "${locales[@]}"; do
  sort_locale "$entry"
done
[ ${#missing[@]} -gt 0 ] || [ ${#missing_locales[@]} -gt 0 ] ||
  [ ${#unlisted_locales[@]} -gt 0 ] || exit 0
[ ${#missing[@]} -eq 0 ] || mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

# The commands that make the missing locales and list them, one a line.
make_commands() {
  for entry in "${missing_locales[@]}"; do
    read -r name charmap listed <<<"$entry"
    echo "localedef -i ja_JP -f $charmap $name"
    listed_in_locale_gen "$listed" || locale_gen_command "$name $charmap"
  done
}

# The commands that list the locales that are there without their lines, one a line.
list_commands() {
  for entry in "${unlisted_locales[@]}"; do
    read -r name charmap listed <<<"$entry"
    locale_gen_command "$name $charmap"
  done
}

# The commands that install the missing packages, make the missing locales and list the locales,
# one a line.
root_commands() {
  [ ${#missing[@]} -eq 0 ] ||
    echo "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  make_commands
  list_commands
}

# The command that adds the line to /etc/locale.gen unless it is there. A file edited by hand may
# end without its newline: one goes before the line, which would otherwise run into the last.
locale_gen_command() {
  local file=/etc/locale.gen
  echo "grep -qxF '$1' $file ||" \
    "{ [ -z \"\$(tail -c1 $file)\" ] || echo >>$file; echo '$1' >>$file; }"
}

# Tells what is wrong (the words after the first), then the commands that mend it as root (the
# first: the function that writes them).
tell_root() {
  local commands=$1
  shift
  echo "install-deps.sh: $*; as root, run:" >&2
  "$commands" | sed 's/^/    /' >&2
}

if [ ${#missing[@]} -gt 0 ] && ! command -v apt-get >/dev/null; then
  echo "install-deps.sh: no apt-get here; install by hand what these Debian packages hold:" \
    "${missing[*]}" >&2
  exit 1
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  names=("${missing[@]}" "${missing_locales[@]%% *}")
  if [ ${#names[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
    tell_root root_commands "missing ${names[*]}"
    exit 1
  fi
  as_root=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
# localedef ends with status 1 on warnings about a source and still writes the locale (Shift_JIS
# warns that it is not ASCII compatible): what counts is that the locale is there afterwards. Where
# one is not (sudo refused, say), the commands that make it are named.
to_make=("${missing_locales[@]}")
missing_locales=()
for entry in "${to_make[@]}"; do
  read -r name charmap listed <<<"$entry"
  "${as_root[@]}" localedef -i ja_JP -f "$charmap" "$name" || true
  sort_locale "$entry"
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  # The packages are in by now: only the locales are left to do.
  missing=()
  tell_root root_commands "could not make ${missing_locales[*]%% *}"
  exit 1
fi

# The lines only keep the locales from a later locale-gen, and the tests need only the locales:
# adding them never asks a password (sudo -n) and never fails the script. Where they cannot be
# added, the commands that add them are named.
[ ${#unlisted_locales[@]} -gt 0 ] || exit 0
unasked=()
[ "$(id -u)" -eq 0 ] || unasked=(sudo -n)
if ! "${unasked[@]}" sh -ec "$(list_commands)" 2>/dev/null; then
  tell_root list_commands "/etc/locale.gen does not list ${unlisted_locales[*]%% *}," \
    "which a later locale-gen would remove"
fi
