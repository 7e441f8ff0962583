# Checks one of the game's own voice packs as a player's machine gets it:
# a ZIP archive with a voz.json of the pack's form (docs/voice.md) that
# names, for every line of the table, a plain entry that is there; each
# clip decodes (MP3 through lame's decoder), is speech-length, voiced, in
# the higher pitch the voice was tuned to, trimmed to its speech and the
# quiet ends of its first and last sounds, evened
# in loudness with the game's tones; and the site's pack is small.
#
# With VOICE (espeak-ng or festival), the note the generator left beside
# the pack, VOICE_NOTE, must name that synthesiser: the build chose it
# (voice/CMakeLists.txt), and the voice's own pitch sets the lowest pitch.
#
#   cmake -DPACK=... -DLANGUAGE=es -DCLIPS=wav|mp3 -DTEXT_TOOL=... -DFACTS_TOOL=...
#         -DWORK=... [-DMAX_BYTES=N] [-DVOICE=... -DVOICE_NOTE=...] -P check_pack.cmake
set(faults "")
macro(fault text)
  list(APPEND faults "${text}")
endmacro()

get_filename_component(PACK "${PACK}" ABSOLUTE)
if(NOT EXISTS "${PACK}")
  message(FATAL_ERROR "${PACK}: not made")
endif()
file(SIZE "${PACK}" pack_bytes)
message(STATUS "${PACK}: ${pack_bytes} bytes")
if(DEFINED MAX_BYTES AND pack_bytes GREATER MAX_BYTES)
  fault("the pack is ${pack_bytes} bytes, over ${MAX_BYTES}")
endif()
if(DEFINED VOICE)
  if(NOT EXISTS "${VOICE_NOTE}")
    message(FATAL_ERROR "${VOICE_NOTE}: not made: no note of the voice that said ${PACK}")
  endif()
  file(STRINGS "${VOICE_NOTE}" said_by LIMIT_COUNT 1)
  message(STATUS "${PACK}: said by ${said_by}")
  if(NOT said_by MATCHES "^${VOICE} ")
    fault("the pack was said by '${said_by}', not by ${VOICE} as the build chose")
  endif()
endif()
file(READ "${PACK}" magic LIMIT 4 HEX)
if(NOT magic STREQUAL "504b0304")
  message(FATAL_ERROR "${PACK}: not a ZIP archive (starts ${magic})")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/entries")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${PACK}" WORKING_DIRECTORY "${WORK}/entries"
                RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "${PACK}: does not unpack")
endif()
file(GLOB_RECURSE entries RELATIVE "${WORK}/entries" "${WORK}/entries/*")
foreach(entry ${entries})
  if(entry MATCHES "/")
    fault("the entry ${entry} is in a folder")
  endif()
endforeach()

file(READ "${WORK}/entries/voz.json" description)
string(JSON form ERROR_VARIABLE bad GET "${description}" formato)
if(bad OR NOT form STREQUAL "cuerpo-voz")
  fault("voz.json: formato is not cuerpo-voz (${form}${bad})")
endif()
string(JSON version ERROR_VARIABLE bad GET "${description}" version)
if(bad OR NOT version EQUAL 1)
  fault("voz.json: version is not 1 (${version}${bad})")
endif()
string(JSON language ERROR_VARIABLE bad GET "${description}" lengua)
if(bad OR NOT language STREQUAL LANGUAGE)
  fault("voz.json: lengua is '${language}', not '${LANGUAGE}'")
endif()

# Every line of the table, and nothing else.
execute_process(COMMAND "${TEXT_TOOL}" ${LANGUAGE} OUTPUT_VARIABLE table RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${TEXT_TOOL} has no lines in ${LANGUAGE}")
endif()
string(REGEX MATCHALL "(^|\n)[a-z]+\t" ids "${table}")
list(TRANSFORM ids STRIP)
string(JSON clip_count ERROR_VARIABLE bad LENGTH "${description}" clips)
list(LENGTH ids line_count)
if(bad OR NOT clip_count EQUAL line_count)
  fault("voz.json names ${clip_count} clips for ${line_count} lines")
endif()

# The bounds every clip keeps (figures from cuerpo_clip_facts).
set(min_seconds 0.4)
set(max_seconds 3.0)
set(quietest_rms_db -20.5)
set(loudest_rms_db -15.5)
set(loudest_peak_db -0.5)
set(least_voiced 0.4)
# espeak-ng's voices are tuned to about 270 Hz; Festival's Catalan woman
# speaks at 155-185 Hz and is raised 3 semitones, to 170-225 Hz (its own
# pitch would leave five of the nine clips under 165).
if(VOICE STREQUAL "festival")
  set(lowest_median_hz 165)
else()
  set(lowest_median_hz 200)
endif()
set(narrowest_semitones 4)
# Trimmed: no silence (under -60 dB) kept at either end, and beyond the
# speech (-40 dB) only the quiet ends of its first and last sounds, at most
# 100 ms each side (host/common/voice_take.h, TrimRule), and a window's
# rounding.
if(CLIPS STREQUAL "mp3")
  # An MP3 decoder gives back the encoder's delay and its last frame's
  # padding as silence: tens of milliseconds at each end.
  set(longest_silent_lead_ms 80)
  set(longest_silent_tail_ms 80)
else()
  set(longest_silent_lead_ms 20)
  set(longest_silent_tail_ms 30)
endif()
math(EXPR longest_lead_ms "${longest_silent_lead_ms} + 100")
math(EXPR longest_tail_ms "${longest_silent_tail_ms} + 100")

macro(bound name op limit)
  if(NOT "${${name}}" ${op} ${limit})
    fault("${id}: ${name} ${${name}} is not ${op} ${limit}")
  endif()
endmacro()

foreach(id ${ids})
  string(JSON entry ERROR_VARIABLE bad GET "${description}" clips ${id})
  if(bad)
    fault("voz.json names no clip for ${id}")
    continue()
  endif()
  if(NOT entry MATCHES "^[a-z]+\\.${CLIPS}$" OR NOT EXISTS "${WORK}/entries/${entry}")
    fault("${id}: the entry '${entry}' is not a ${CLIPS} clip of the pack")
    continue()
  endif()
  set(wav "${WORK}/entries/${entry}")
  if(CLIPS STREQUAL "mp3")
    set(wav "${WORK}/${id}.decoded.wav")
    execute_process(COMMAND lame --quiet --decode "${WORK}/entries/${entry}" "${wav}"
                    RESULT_VARIABLE decoded)
    if(NOT decoded EQUAL 0)
      fault("${id}: ${entry} does not decode")
      continue()
    endif()
  endif()
  execute_process(COMMAND "${FACTS_TOOL}" "${wav}" OUTPUT_VARIABLE facts ERROR_VARIABLE why
                  RESULT_VARIABLE read)
  if(NOT read EQUAL 0)
    fault("${id}: ${why}")
    continue()
  endif()
  message(STATUS "${id}: ${facts}")
  string(REPLACE "\n" ";" facts "${facts}")
  foreach(line ${facts})
    string(REPLACE " " ";" pair "${line}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    set(${name} ${value})
  endforeach()
  bound(sample_rate GREATER_EQUAL 8000)
  bound(sample_rate LESS_EQUAL 48000)
  bound(seconds GREATER_EQUAL ${min_seconds})
  bound(seconds LESS_EQUAL ${max_seconds})
  bound(rms_db GREATER_EQUAL ${quietest_rms_db})
  bound(rms_db LESS_EQUAL ${loudest_rms_db})
  bound(peak_db LESS_EQUAL ${loudest_peak_db})
  bound(silent_lead_ms LESS_EQUAL ${longest_silent_lead_ms})
  bound(silent_tail_ms LESS_EQUAL ${longest_silent_tail_ms})
  bound(lead_ms LESS_EQUAL ${longest_lead_ms})
  bound(tail_ms LESS_EQUAL ${longest_tail_ms})
  bound(voiced_share GREATER_EQUAL ${least_voiced})
  bound(median_hz GREATER_EQUAL ${lowest_median_hz})
  # The range is the voice's, held on the WAV clips; an MP3 clip is made
  # from its WAV clip, and lame's passband moves the pitch tracker's 10th
  # percentile by tenths of a semitone (espeak-ng's Catalan "Muntem el
  # ninot!": 4.7 semitones as WAV, 3.9 as MP3), while a pitch shifted by a
  # wrong rate still shows in the median.
  if(NOT CLIPS STREQUAL "mp3")
    bound(range_semitones GREATER_EQUAL ${narrowest_semitones})
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed_faults)
  message(FATAL_ERROR "${PACK}:\n  ${listed_faults}")
endif()
message(STATUS "PASS")
