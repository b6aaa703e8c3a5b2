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
# count too. As root it runs apt-get and localedef, otherwise sudo (asked no more once it refused);
# with neither, or where a package could not be installed or a locale made, it names all that is
# left to do by hand, and fails when something is missing. Each of those locales that
# /etc/locale.gen, where that file is, lists on no line that locale-gen reads (under any spelling
# of its name; made here or before) gets its line there, as root or through a sudo that asks no
# password; where neither can add them it names the commands that do and goes on, since the tests
# need the locales, not the lines.
set -euo pipefail
# A function at the end of a pipe keeps the variables it sets.
shopt -s lastpipe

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

# Appends to the array named first the names of the locales given (entries). Not by
# `${entries[@]%% *}`: under a Shift_JIS locale bash 5.2 finds no space to cut at there, and gives
# the entries whole.
add_locale_names() {
  local -n names_into=$1
  local entry name rest
  shift
  for entry; do
    read -r name rest <<<"$entry"
    names_into+=("$name")
  done
}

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
# locale made without one: every locale made here or found without its line gets one. It reads
# the file with `read -r locale charset`: a line makes a locale where its newline ends it, its
# first word (the name) does not begin with '#' and a second (the charmap) follows; a name alone
# is a "Bad entry", and a last line without its newline is never read. read_locale_gen reads the
# lines on its input so: the name of each locale made goes to locale_gen_names as localedef names
# it, its codeset lowered without its punctuation (ja_JP.EUC-JP is ja_JP.eucjp), so that any
# spelling lists it; the name the last line would make once ended goes to unended_name.
declare -A locale_gen_names=()
unended_name=
locale_gen=none
read_locale_gen() {
  local name charmap ended codeset
  # name is emptied before each read: a read that fails on an error sets nothing.
  while ended=1 name=; read -r name charmap || { ended=; [ -n "$name" ]; }; do
    [[ -n $charmap && $name == [!#]*.* ]] || continue
    codeset=${name#*.}
    codeset=${codeset,,}
    name=${name%%.*}.${codeset//[^a-z0-9]/}
    if [ -n "$ended" ]; then
      locale_gen_names[$name]=1
    else
      unended_name=$name
    fi
  done
}
# How /etc/locale.gen was read, in locale_gen: none where there is no file of lines to read, which
# lists every locale (absent or empty, locale-gen makes nothing and keeps the archive; a directory
# or a FIFO takes no line, and a FIFO would keep a reader waiting); read, by the user or through a
# sudo that asks nothing; or unread, where neither may read it.
load_locale_gen() {
  local file=/etc/locale.gen
  if [ ! -f $file ] || [ ! -s $file ]; then
    locale_gen=none
  elif [ -r $file ]; then
    read_locale_gen <$file
    locale_gen="read"
  elif command -v sudo >/dev/null && sudo -n cat $file 2>/dev/null | read_locale_gen; then
    locale_gen="read"
  else
    locale_gen=unread
    locale_gen_names=()
    unended_name=
  fi
}
listed_in_locale_gen() { [ "$locale_gen" = none ] || [ -n "${locale_gen_names[$1]:-}" ]; }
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
[ ${#locales[@]} -eq 0 ] || load_locale_gen
missing_locales=()
unlisted_locales=()
for entry in "${locales[@]}"; do
  sort_locale "$entry"
done
[ ${#missing[@]} -gt 0 ] || [ ${#missing_locales[@]} -gt 0 ] ||
  [ ${#unlisted_locales[@]} -gt 0 ] || exit 0
[ ${#missing[@]} -eq 0 ] || mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

# The command that makes a locale (an entry). localedef warns that Shift_JIS is not ASCII
# compatible and then ends with 1 although it made the locale; told not to warn, it ends with 0,
# so that the commands named for a user run to the end under `sh -e`.
make_command() {
  local name charmap listed
  read -r name charmap listed <<<"$1"
  echo "localedef --no-warnings=ascii -i ja_JP -f $charmap $name"
}

# The commands that list in /etc/locale.gen the locales it does not list, one a line: the file's
# last line gets its newline first, so that locale-gen reads it and no line runs into it; then each
# locale gets its line unless the file has it. A locale that the last line lists once ended needs
# the newline alone.
list_commands() {
  local file=/etc/locale.gen entry name charmap listed newline=
  for entry in "${locales[@]}"; do
    read -r name charmap listed <<<"$entry"
    ! listed_in_locale_gen "$listed" || continue
    [ -n "$newline" ] || echo "[ -z \"\$(tail -c1 $file)\" ] || echo >>$file"
    newline=named
    [ "$listed" = "$unended_name" ] ||
      echo "grep -qxF '$name $charmap' $file || echo '$name $charmap' >>$file"
  done
}

# The commands that install the missing packages, make the missing locales and list the locales,
# one a line.
root_commands() {
  [ ${#missing[@]} -eq 0 ] ||
    echo "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  for entry in "${missing_locales[@]}"; do
    make_command "$entry"
  done
  list_commands
}

# Tells what is wrong (the words after the first), then the commands that mend it as root (the
# first: the function that writes them).
tell_root() {
  local commands=$1
  shift
  echo "install-deps.sh: $*; as root, run:" >&2
  "$commands" | sed 's/^/    /' >&2
}
# Tells what is missing, the packages first, with the commands that install and make it as root.
tell_missing() {
  local names=("${missing[@]}")
  add_locale_names names "${missing_locales[@]}"
  tell_root root_commands "missing ${names[*]}"
}

if [ ${#missing[@]} -gt 0 ] && ! command -v apt-get >/dev/null; then
  echo "install-deps.sh: no apt-get here; install by hand what these Debian packages hold:" \
    "${missing[*]}" >&2
  if [ ${#missing_locales[@]} -gt 0 ]; then
    # No apt-get line to name: only the locales are left for root.
    missing=()
    tell_missing
  fi
  exit 1
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if [ $((${#missing[@]} + ${#missing_locales[@]})) -gt 0 ] && ! command -v sudo >/dev/null; then
    tell_missing
    exit 1
  fi
  as_root=(sudo)
fi

# Runs a command as root, as the user is or through sudo. A sudo that failed and then will not run
# even `true` without a password has refused (a password it cannot read, or a wrong one): it is not
# asked again, since it would only refuse again, once for each command left.
sudo_refused=
run_as_root() {
  [ -z "$sudo_refused" ] || return 1
  "${as_root[@]}" "$@" && return 0
  [ ${#as_root[@]} -eq 0 ] || sudo -n true 2>/dev/null || sudo_refused=1
  return 1
}

# What is left afterwards is named with the commands that do it: the packages where apt-get did not
# succeed, the locales that are not there (sudo refused, say).
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if run_as_root apt-get update &&
    run_as_root apt-get install -y --no-install-recommends "${missing[@]}"; then
    missing=()
  fi
fi
to_make=("${missing_locales[@]}")
missing_locales=()
for entry in "${to_make[@]}"; do
  read -ra localedef_command <<<"$(make_command "$entry")"
  run_as_root "${localedef_command[@]}" || true
  sort_locale "$entry"
done
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_locales[@]} -gt 0 ]; then
  names=()
  add_locale_names names "${missing_locales[@]}"
  left=
  [ ${#missing[@]} -eq 0 ] || left="install ${missing[*]}"
  [ ${#names[@]} -eq 0 ] || left+="${left:+ or }make ${names[*]}"
  tell_root root_commands "could not $left"
  exit 1
fi

# The lines only keep the locales from a later locale-gen, and the tests need only the locales:
# adding them never asks a password (sudo -n) and never fails the script. Where they cannot be
# added, or the file cannot be read, the commands that add them are named.
[ ${#unlisted_locales[@]} -gt 0 ] || exit 0
names=()
add_locale_names names "${unlisted_locales[@]}"
if [ "$locale_gen" = unread ]; then
  tell_root list_commands "cannot read /etc/locale.gen to see whether it lists ${names[*]}," \
    "which a later locale-gen would remove if not"
  exit 0
fi
unasked=()
[ "$(id -u)" -eq 0 ] || unasked=(sudo -n)
# The commands tell their errors on the standard output, where sudo's refusal does not come: what
# kept the lines out (a read-only file, say) is told, a sudo that wants a password is not.
if ! cause=$("${unasked[@]}" sh -ec "exec 2>&1
$(list_commands)" 2>/dev/null); then
  [ -z "$cause" ] || printf '%s\n' "$cause" >&2
  tell_root list_commands "/etc/locale.gen does not list ${names[*]}," \
    "which a later locale-gen would remove"
fi
