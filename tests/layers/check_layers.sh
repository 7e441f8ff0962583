#!/usr/bin/env bash
# Checks that the layers hold: every source file includes only its own
# layer and the layers below it, the game reaches the machine only through
# the seam, and nothing but the SDL host talks to SDL.
#
#   check_layers.sh SOURCE_ROOT
#
# From the bottom:
#   host/machine.h, host/colours.h   the seam (and host/machine.cpp)
#   host/pc/        the PC devices every host keeps; may include the seam
#   host/common/    what every host needs and no platform; the seam, pc/
#   display/, sound/, input/, play/, games/, flow/   the game, in this
#                   order; of host/ only the seam
#   host/NAME/      a host (sdl, web, script ...): the seam, pc/, common/
#                   and its own folder; its main.cpp, which starts the
#                   program, may also include flow/
# art/, voice/, tools/, tests/, bench/ and fuzz/ stand outside the layers
# and are not checked; the game may include none of them. A file of the
# tree is always included by its path from the top in quotes: the game may
# not name one in angle brackets (<host/sdl/...>) nor climb out of its
# folder ("../host/..."), which would pass the rules above by another
# spelling. Nor does the game include the system's file headers (<cstdio>,
# <fstream>, <filesystem>, <fcntl.h>, <unistd.h>, <dirent.h>, <sys/...>):
# its pictures come through the machine (host/forbidden.h makes the calls
# fail to compile as well). Prints each fault and exits 1 if there is any.
set -uo pipefail

root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root" || exit 2

game_layers=(display sound input play games flow)
unranked=(art voice tools tests bench fuzz)
file_headers='cstdio|stdio\.h|fstream|filesystem|fcntl\.h|unistd\.h|dirent\.h|sys/.*' 
seam_files=(host/machine.h host/colours.h)

rank_of() {  # rank of a game layer, empty for anything else
  local i
  for i in "${!game_layers[@]}"; do
    [[ "${game_layers[$i]}" == "$1" ]] && { echo "$i"; return; }
  done
}

is_seam() {
  local f
  for f in "${seam_files[@]}"; do [[ "$1" == "$f" ]] && return 0; done
  return 1
}

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

# The quoted includes of a file, one folder path per line ("display/drawing.h").
quoted_includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

# The angle-bracket includes of a file, one per line ("host/sdl/x.h", "cstdio").
angle_includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$1"
}

is_tree_folder() {
  local top=${1%%/*} f
  [[ "$1" == */* ]] || return 1
  for f in host "${game_layers[@]}" "${unranked[@]}"; do [[ "$top" == "$f" ]] && return 0; done
  return 1
}

# Whether a file names SDL: an SDL header or an SDL call or type.
mentions_sdl() {
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]' "$1"
}

no_sdl() {  # file, where it is
  local sdl
  if sdl=$(mentions_sdl "$1"); then
    fault "$1: SDL in $2: ${sdl%%$'\n'*}"
  fi
}

# A file of a game layer: lower game layers and the seam.
check_game_file() {
  local file=$1 layer=$2 rank=$3 include target target_rank
  while IFS= read -r include; do
    if is_tree_folder "$include"; then
      fault "$file: includes <$include>, a file of the tree in angle brackets, from layer $layer"
    elif [[ "$include" =~ ^($file_headers)$ ]]; then
      fault "$file: includes <$include>, the file system, from layer $layer"
    fi
  done < <(angle_includes "$file")
  while IFS= read -r include; do
    if [[ "$include" == *../* ]]; then
      fault "$file: includes $include, out of its folder, from layer $layer"
      continue
    fi
    [[ "$include" == */* ]] || continue  # a file of the same folder
    target=${include%%/*}
    if [[ " ${unranked[*]} " == *" $target "* ]]; then
      fault "$file: includes $include, outside the layers, from layer $layer"
      continue
    fi
    if [[ "$target" == host ]]; then
      is_seam "$include" || fault "$file: includes $include, below the seam, from layer $layer"
      continue
    fi
    target_rank=$(rank_of "$target")
    [[ -n "$target_rank" ]] || continue  # the standard library, a test's own file
    ((target_rank > rank)) && fault "$file: includes $include, above its layer $layer"
  done < <(quoted_includes "$file")
  no_sdl "$file" "layer $layer"
}

# A file of the seam, pc/ or common/: `allowed` lists the folders of host/
# below or at its own (the seam is always allowed).
check_base_file() {
  local file=$1 part=$2 allowed=$3 include folder
  while IFS= read -r include; do
    [[ "$include" == */* ]] || continue
    if [[ "$include" == host/* ]]; then
      is_seam "$include" && continue
      folder=$(cut -d/ -f2 <<<"$include")
      [[ " $allowed " == *" $folder "* && "$include" == host/*/* ]] ||
        fault "$file: includes $include, not below $part"
    elif [[ -n "$(rank_of "${include%%/*}")" ]]; then
      fault "$file: includes $include, the game, from $part"
    fi
  done < <(quoted_includes "$file")
  no_sdl "$file" "$part"
}

# A file of a host in a folder of its own: host/NAME/...
check_host_file() {
  local file=$1 host_dir=$2 include
  while IFS= read -r include; do
    [[ "$include" == */* ]] || continue
    case "$include" in
      "$host_dir"/* | host/pc/* | host/common/*) ;;
      host/*/*) fault "$file: includes $include, another host" ;;
      host/*) is_seam "$include" || fault "$file: includes $include, not a part of host/" ;;
      flow/*)
        [[ "$(basename "$file")" == main.cpp ]] ||
          fault "$file: includes $include; only a host's main.cpp may start the program"
        ;;
      *)
        [[ -n "$(rank_of "${include%%/*}")" ]] &&
          fault "$file: includes $include; a host reaches the game only through flow/ in main.cpp"
        ;;
    esac
  done < <(quoted_includes "$file")
}

checked=0
while IFS= read -r file; do
  file=${file#./}
  top=${file%%/*}
  case "$file" in
    host/pc/*) check_base_file "$file" host/pc "pc" ;;
    host/common/*) check_base_file "$file" host/common "pc common" ;;
    host/sdl/*) check_host_file "$file" host/sdl ;;
    host/*/*)
      check_host_file "$file" "$(cut -d/ -f1-2 <<<"$file")"
      no_sdl "$file" "$(cut -d/ -f1-2 <<<"$file")"
      ;;
    host/*) check_base_file "$file" "the seam" "" ;;
    *) check_game_file "$file" "$top" "$(rank_of "$top")" ;;
  esac
  checked=$((checked + 1))
done < <(find host "${game_layers[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' \) \
  2>/dev/null | sort)

if ((checked == 0)); then
  echo "no source files found under $root"
  exit 1
fi
if ((faults > 0)); then
  echo "$faults layer fault(s) in $checked files"
  exit 1
fi
echo "layers hold in $checked files"
