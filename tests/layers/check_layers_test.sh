#!/usr/bin/env bash
# The layer check itself: on small trees made here, each kind of fault is
# found and named, and what the layers allow passes.
#
#   check_layers_test.sh CHECK_LAYERS_SCRIPT
set -uo pipefail

check=${1:?usage: check_layers_test.sh CHECK_LAYERS_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that holds: each layer includes the one below it and the seam,
# the PC devices and the common library build on the seam, a host uses all
# three, the SDL host's main.cpp starts the program, and a test may include
# anything.
clean_tree() {
  local dir=$1
  mkdir -p "$dir"/{host/pc,host/common,host/sdl,host/script,host/web,display,sound,input,play,games,flow,tests/games}
  echo '#include <cstdint>' >"$dir/host/machine.h"
  echo '#include "host/machine.h"' >"$dir/host/colours.h"
  echo '#include "host/machine.h"' >"$dir/host/pc/mouse_driver.cpp"
  printf '#include "host/pc/key_buffer.h"\n#include "host/colours.h"\n' >"$dir/host/common/pacing.cpp"
  printf '#include "host/machine.h"\n#include "host/colours.h"\n' >"$dir/display/drawing.cpp"
  echo '#include "host/machine.h"' >"$dir/sound/notes.cpp"
  printf '#include "sound/sound_switch.h"\n#include "host/machine.h"\n' >"$dir/input/keyboard.cpp"
  printf '#include "display/drawing.h"\n#include "input/keyboard.h"\n' >"$dir/play/palette.cpp"
  echo '#include "play/palette.h"' >"$dir/games/doll_strips.cpp"
  printf '#include "games/doll_strips.h"\n#include "local.h"\n' >"$dir/flow/program.cpp"
  printf '#include <SDL.h>\n#include "flow/program.h"\n#include "host/machine.h"\n' \
    >"$dir/host/sdl/main.cpp"
  printf '#include <SDL.h>\n#include "host/sdl/screen_window.h"\n#include "host/common/pacing.h"\n' \
    >"$dir/host/sdl/screen_window.cpp"
  printf '#include "host/pc/mouse_driver.h"\n#include "host/common/pacing.h"\n' \
    >"$dir/host/web/web_machine.cpp"
  echo '#include "host/pc/key_buffer.h"' >"$dir/host/script/script_machine.cpp"
  printf '#include "flow/program.h"\n#include "host/sdl/screen_fit.h"\n#include <SDL.h>\n' \
    >"$dir/tests/games/any_test.cpp"
}

# case name | file to write | its text | what the check must say ("" = pass)
cases=(
  "clean tree||| layers hold"
  "input includes play|input/keyboard.cpp|#include \"play/palette.h\"|input/keyboard.cpp: includes play/palette.h, above its layer input"
  "sound includes input|sound/notes.cpp|#include \"input/keyboard.h\"|sound/notes.cpp: includes input/keyboard.h, above its layer sound"
  "display includes flow|display/drawing.h|#include \"flow/program.h\"|display/drawing.h: includes flow/program.h, above its layer display"
  "the game includes the common library|display/drawing.cpp|#include \"host/common/pacing.h\"|display/drawing.cpp: includes host/common/pacing.h, below the seam, from layer display"
  "the game includes a PC device|play/answer_input.cpp|#include \"host/pc/mouse_driver.h\"|play/answer_input.cpp: includes host/pc/mouse_driver.h, below the seam, from layer play"
  "the game includes a host|games/doll_strips.cpp|#include \"host/sdl/sdl_machine.h\"|games/doll_strips.cpp: includes host/sdl/sdl_machine.h, below the seam, from layer games"
  "the seam includes display|host/machine.h|#include \"display/drawing.h\"|host/machine.h: includes display/drawing.h, the game, from the seam"
  "the seam includes a PC device|host/machine.h|#include \"host/pc/key_buffer.h\"|host/machine.h: includes host/pc/key_buffer.h, not below the seam"
  "a PC device includes the common library|host/pc/mouse_driver.cpp|#include \"host/common/pacing.h\"|host/pc/mouse_driver.cpp: includes host/common/pacing.h, not below host/pc"
  "the common library includes the SDL host|host/common/pacing.cpp|#include \"host/sdl/screen_window.h\"|host/common/pacing.cpp: includes host/sdl/screen_window.h, not below host/common"
  "SDL header in the game|play/answer_input.cpp|#include <SDL2/SDL.h>|play/answer_input.cpp: SDL in layer play"
  "SDL call in the common library|host/common/pacing.cpp|  SDL_Delay(1);|host/common/pacing.cpp: SDL in host/common"
  "SDL call in the web host|host/web/web_machine.cpp|  SDL_Delay(1);|host/web/web_machine.cpp: SDL in host/web"
  "an SDL host file other than main.cpp includes flow|host/sdl/screen_window.cpp|#include \"flow/program.h\"|host/sdl/screen_window.cpp: includes flow/program.h; only a host's main.cpp may start the program"
  "the SDL host includes a game layer below flow|host/sdl/main.cpp|#include \"games/doll_strips.h\"|host/sdl/main.cpp: includes games/doll_strips.h; a host reaches the game only through flow/ in main.cpp"
  "the script host includes the SDL host|host/script/script_machine.cpp|#include \"host/sdl/speaker_synth.h\"|host/script/script_machine.cpp: includes host/sdl/speaker_synth.h, another host"
  "the game names a host in angle brackets|display/drawing.cpp|#include <host/sdl/sdl_machine.h>|display/drawing.cpp: includes <host/sdl/sdl_machine.h>, a file of the tree in angle brackets, from layer display"
  "the game names the seam in angle brackets|sound/notes.cpp|#include <host/machine.h>|sound/notes.cpp: includes <host/machine.h>, a file of the tree in angle brackets, from layer sound"
  "the game climbs out of its folder to a host|games/doll_strips.cpp|#include \"../host/common/pacing.h\"|games/doll_strips.cpp: includes ../host/common/pacing.h, out of its folder, from layer games"
  "the game climbs out of its folder to the seam|flow/program.cpp|#include \"../host/machine.h\"|flow/program.cpp: includes ../host/machine.h, out of its folder, from layer flow"
  "the game includes the picture generator|display/drawing.cpp|#include \"art/pcx_writer.h\"|display/drawing.cpp: includes art/pcx_writer.h, outside the layers, from layer display"
  "the game includes a test's file|play/palette.cpp|#include \"tests/games/children.h\"|play/palette.cpp: includes tests/games/children.h, outside the layers, from layer play"
  "the game includes the C library's files|display/picture.cpp|#include <cstdio>|display/picture.cpp: includes <cstdio>, the file system, from layer display"
  "the game includes the system's files|display/picture.cpp|#include <sys/stat.h>|display/picture.cpp: includes <sys/stat.h>, the file system, from layer display"
  "the game includes the C++ library's files|input/keyboard.cpp|#include <fstream>|input/keyboard.cpp: includes <fstream>, the file system, from layer input"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name file text want <<<"$entry"
  dir="$work/${name// /_}"
  clean_tree "$dir"
  [[ -n "$file" ]] && printf '%s\n' "$text" >>"$dir/$file"
  output=$("$check" "$dir" 2>&1)
  status=$?
  if [[ "$want" == " layers hold" ]]; then
    if ((status != 0)) || [[ "$output" != *"layers hold"* ]]; then
      echo "FAIL $name: the clean tree did not pass: $output"
      failures=$((failures + 1))
    fi
  elif ((status == 0)) || [[ "$output" != *"$want"* ]] || [[ $(wc -l <<<"$output") -ne 2 ]]; then
    # Exactly the one fault and the summary line.
    echo "FAIL $name: wanted \"$want\" and exit 1, got exit $status:"
    echo "$output"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all ${#cases[@]} cases as expected"
