#!/usr/bin/env bash
# Checks that the layers hold: every source file of a layer includes only
# its own layer and the layers below it, and nothing above the seam or in
# the host-neutral library talks to SDL.
#
#   check_layers.sh SOURCE_ROOT
#
# From the bottom: host/ (the seam, what the hosts share, the host-neutral
# library), display/, sound/, input/, play/, games/, flow/. A host in a
# folder of its own (host/sdl/, host/script/, host/web/ ...) may include
# host/ and its own folder; its main.cpp, which starts the program, may
# also include flow/. art/, tools/, tests/, bench/ and fuzz/ stand outside
# the layers and are not checked. Prints each fault and exits 1 if there is
# any.
set -uo pipefail

root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root" || exit 2

layers=(host display sound input play games flow)

rank_of() {  # rank of a game layer or host/, empty for anything else
  local i
  for i in "${!layers[@]}"; do
    [[ "${layers[$i]}" == "$1" ]] && { echo "$i"; return; }
  done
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

# Whether a file names SDL: an SDL header or an SDL call or type.
mentions_sdl() {
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]' "$1"
}

# A file of a game layer, or of host/ itself.
check_layer_file() {
  local file=$1 layer=$2 rank=$3 include target target_rank
  while IFS= read -r include; do
    target=${include%%/*}
    [[ "$include" == */* ]] || continue  # a file of the same folder
    if [[ "$target" == host && "$include" == host/*/* ]]; then
      fault "$file: includes $include, a host, from layer $layer"
      continue
    fi
    target_rank=$(rank_of "$target")
    [[ -n "$target_rank" ]] || continue  # the standard library, a test's own file
    if ((target_rank > rank)); then
      fault "$file: includes $include, above its layer $layer"
    fi
  done < <(quoted_includes "$file")
  local sdl
  if sdl=$(mentions_sdl "$file"); then
    fault "$file: SDL in layer $layer: ${sdl%%$'\n'*}"
  fi
}

# A file of a host in a folder of its own: host/NAME/...
check_host_file() {
  local file=$1 host_dir=$2 include
  while IFS= read -r include; do
    [[ "$include" == */* ]] || continue
    case "$include" in
      "$host_dir"/*) ;;
      host/*/*) fault "$file: includes $include, another host" ;;
      host/*) ;;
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
  if [[ "$top" == host && "$file" == host/*/* ]]; then
    host_dir=$(cut -d/ -f1-2 <<<"$file")
    check_host_file "$file" "$host_dir"
  else
    rank=$(rank_of "$top")
    [[ -n "$rank" ]] || continue
    check_layer_file "$file" "$top" "$rank"
  fi
  checked=$((checked + 1))
done < <(find host "${layers[@]:1}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' \) 2>/dev/null | sort)

if ((checked == 0)); then
  echo "no source files found under $root"
  exit 1
fi
if ((faults > 0)); then
  echo "$faults layer fault(s) in $checked files"
  exit 1
fi
echo "layers hold in $checked files"
