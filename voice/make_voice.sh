#!/usr/bin/env bash
# Makes the game's own voice in one language: each of the game's lines said
# by a speech synthesiser, tuned for small children, trimmed to its speech
# and evened in loudness with the game's tones (SHAPE_TOOL,
# voice/shape_clip.cpp: the rule the desktop recorder and the adult page
# follow, host/common/voice_take.h), and packed in the voice pack's
# form (docs/voice.md) twice:
#
#   voz-propia-LANG.zip      WAV clips (16-bit PCM, mono), for the desktop
#   voz-propia-LANG-web.zip  MP3 clips, small enough for the site
#
#   make_voice.sh LANG TEXT_TOOL SHAPE_TOOL OUT_DIR [SYNTHESISER]
#
# TEXT_TOOL prints the language's lines (voice/voice_text.cpp). The
# synthesiser is espeak-ng (the default, every language) or festival
# (Catalan only: Festival's voice upc_ca_ona_hts); the build picks it
# (voice/CMakeLists.txt). Beside the packs goes voz-propia-LANG.voice, one
# line naming the voice that said them, for the tests. espeak-ng, sox and
# lame come from Debian (scripts/setup.sh), Festival too (festival,
# festival-ca, festvox-ca-ona-hts), and zip, which packs the archives.
# With CUERPO_VOICE_RAW naming a folder, the synthesiser's clips go there
# untrimmed too (LANG-ID.wav), for measuring what the trim keeps.
set -euo pipefail

usage="usage: make_voice.sh LANG TEXT_TOOL SHAPE_TOOL OUT_DIR [espeak-ng|festival]"
lang=${1:?$usage}
text_tool=${2:?$usage}
shape_tool=${3:?$usage}
out_dir=${4:?$usage}
synthesiser=${5:-espeak-ng}

fail() {
  echo "make_voice.sh: $*" >&2
  exit 1
}

# The language names files: two small letters and nothing else.
[[ "$lang" =~ ^[a-z]{2}$ ]] || fail "'$lang' is not a two-letter language code"

# The voice for each language, chosen by ear and by measured pitch
# (cuerpo_clip_facts): an espeak-ng voice and variant, its pitch (0-99),
# its speed in words a minute, and the pitch's range as SSML prosody.
# Spanish: the breathy, smooth female variant f5 raised to 60 and given
# twice the usual range says the lines at about 270 Hz over 5-9 semitones
# (espeak-ng's own: about 110 Hz over 3-5), and 130 words a minute instead
# of 175 gives a small child the time to hear each word.
# Catalan, Basque and English (espeak-ng's "en" is Britain's, as Spain's
# schools teach it) take the same variant and tuning in espeak-ng's voice
# of their language; Basque takes the variant f3, as f5 says its lines
# over less than 4 semitones whatever the range asked (f3: 5-6).
# MP3 at 24 kbit/s, 16 kHz (lame's own choice at that rate, a passband to
# about 5.8 kHz): the nine lines add about 30 KB on the wire. Basque takes
# 32 kbit/s at 22.05 kHz (about 39 KB): at 16 kHz the "z" that starts
# "Zer ..." is above the passband and its clips begin 90-130 ms late; at
# 22.05 kHz and 24 or 28 kbit/s one still begins 120 ms late.
mp3_kbps=24
mp3_khz=16

# Galician has no voice in espeak-ng (nor in Debian's Festival): a Spanish
# or Portuguese voice would say it wrong, so it has no own voice and is
# said by a recorded pack or the device's Galician voice, else not at all.
case $lang in
  es) voice=es+f5 pitch=60 speed=130 range=200% ;;
  ca) voice=ca+f5 pitch=60 speed=130 range=200% ;;
  eu) voice=eu+f3 pitch=60 speed=130 range=200% mp3_kbps=32 mp3_khz=22.05 ;;
  en) voice=en+f5 pitch=60 speed=130 range=200% ;;
  *) fail "no voice tuned for the language '$lang'" ;;
esac

# Catalan has a second voice: Festival's upc_ca_ona_hts, a statistical
# (HTS) voice trained on a Catalan woman's recordings, which says the lines
# as central Catalan says them ("això" without its i, "tronc" without its
# c) over a wider range than espeak-ng's (6-11 semitones against 4-10).
# Festival sets no pitch for it (its HTS half-tone shift "-fm" is not
# applied) and its HTS speed "-r" lengthens mostly the pauses (0.8: the
# speech 6 % longer, the pauses, trimmed off anyway, 60 %), so sox does the
# rest: 300 cents higher by resampling (speed: ona's 155-185 Hz become
# 170-225, its formants rising with it, a fifth of the way towards a
# child's), then slowed (tempo, of speech, 0.67) to espeak-ng's 130 words
# a minute: the clips last 0.41-1.54 s, each within 0.14 s of espeak-ng's
# Catalan clip of its line. Measured, not heard (docs/voice.md).
case $synthesiser in
  espeak-ng) voice_name="espeak-ng $voice" ;;
  festival)
    [[ $lang == ca ]] || fail "Festival has no voice tuned for the language '$lang'"
    festival_voice=upc_ca_ona_hts hts_speed=0.8 tempo=0.67 shift_cents=300
    voice_name="festival $festival_voice"
    ;;
  *) fail "no synthesiser called '$synthesiser' (espeak-ng, festival)" ;;
esac

if [[ $synthesiser == festival ]]; then
  command -v text2wave >/dev/null || fail "text2wave is missing (Debian: festival)"
  command -v iconv >/dev/null || fail "iconv is missing (Debian: libc-bin)"
else
  command -v espeak-ng >/dev/null || fail "espeak-ng is missing (Debian: espeak-ng)"
fi
command -v sox >/dev/null || fail "sox is missing (Debian: sox)"
command -v lame >/dev/null || fail "lame is missing (Debian: lame)"
command -v zip >/dev/null || fail "zip is missing (Debian: zip)"
[[ -x "$shape_tool" ]] || fail "$shape_tool: not the clip shaper (voice/shape_clip.cpp)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/wav" "$work/mp3" "$out_dir"

"$text_tool" "$lang" >"$work/lines.tsv" || fail "no lines for '$lang'"

say_with_espeak_ng() {  # id text raw
  local id=$1 text=$2 raw=$3 ssml
  text=${text//&/&amp;}
  text=${text//</&lt;}
  text=${text//>/&gt;}
  ssml="$work/$id.ssml"
  printf '<speak><prosody range="%s">%s</prosody></speak>\n' "$range" "$text" >"$ssml"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -m -z -f "$ssml" -w "$raw"
}

say_with_festival() {  # id text raw
  local id=$1 text=$2 raw=$3 latin="$work/$id.txt" said="$work/$id.festival.wav"
  # Festival's Catalan reads ISO-8859-15: in UTF-8 it takes each byte of
  # "è", "ò", "ç" for a letter and says "Què" as "cuu" and "braços" as
  # "bèrraaòè".
  printf '%s\n' "$text" | iconv -f UTF-8 -t ISO-8859-15 >"$latin" ||
    fail "$id: the line has a letter Festival cannot read"
  text2wave -eval "(voice_$festival_voice)" \
    -eval "(set! hts_engine_params (append hts_engine_params '((\"-r\" $hts_speed))))" \
    "$latin" -o "$said" 2>"$work/festival.said" ||
    fail "$id: Festival said nothing: $(cat "$work/festival.said")"
  [[ -s "$said" ]] || fail "$id: Festival said nothing: $(cat "$work/festival.said")"
  # 3 dB down first, so that the resampling does not clip its peaks.
  sox -D "$said" "$raw" gain -3 tempo -s "$tempo" speed "${shift_cents}c" rate -v 22050
}

say_line() {  # id text
  local id=$1 text=$2 raw
  [[ "$id" =~ ^[a-z]+$ ]] || fail "'$id' is not a line identifier"
  raw="$work/$id.raw.wav"
  if [[ $synthesiser == festival ]]; then
    say_with_festival "$id" "$text" "$raw"
  else
    say_with_espeak_ng "$id" "$text" "$raw"
  fi
  [[ -z "${CUERPO_VOICE_RAW:-}" ]] || cp "$raw" "$CUERPO_VOICE_RAW/$lang-$id.wav"
  # Trimmed to the speech and the quiet ends of its first and last sounds,
  # brought to -18 dB RMS (the right answer's jingle's -17.5) with its peaks
  # under -1 dB, and faded over 5 ms at both ends.
  "$shape_tool" "$raw" "$work/wav/$id.wav" || fail "$id: the clip holds no speech"
  lame --quiet -m m -b "$mp3_kbps" --resample "$mp3_khz" -q 2 --noreplaygain \
    "$work/wav/$id.wav" "$work/mp3/$id.mp3"
}

ids=()
while IFS=$'\t' read -r id text; do
  say_line "$id" "$text"
  ids+=("$id")
done <"$work/lines.tsv"
((${#ids[@]} > 0)) || fail "no lines for '$lang'"

write_description() {  # folder extension
  local folder=$1 extension=$2 clips="" id
  for id in "${ids[@]}"; do
    clips+="${clips:+, }\"$id\": \"$id.$extension\""
  done
  printf '{"formato": "cuerpo-voz", "version": 1, "lengua": "%s",\n "clips": {%s}}\n' \
    "$lang" "$clips" >"$folder/voz.json"
}

# One archive from a folder's description and clips: plain entry names,
# a fixed time and mode on each and no extra fields (-X), so that the same
# source makes the same bytes. Every entry is deflated: even the MP3 clips
# come out 12 % smaller.
pack() {  # folder extension archive
  local folder=$1 extension=$2 archive=$3 entries=(voz.json) id
  write_description "$folder" "$extension"
  for id in "${ids[@]}"; do entries+=("$id.$extension"); done
  (
    cd "$folder"
    chmod 644 "${entries[@]}"
    TZ=UTC touch -d "2020-01-01 00:00:00" "${entries[@]}"
    rm -f "$work/$archive"
    TZ=UTC zip -q -X -D -9 "$work/$archive" "${entries[@]}"
  )
  mv "$work/$archive" "$out_dir/$archive"
}

pack "$work/wav" wav "voz-propia-$lang.zip"
pack "$work/mp3" mp3 "voz-propia-$lang-web.zip"
printf '%s\n' "$voice_name" >"$out_dir/voz-propia-$lang.voice"
