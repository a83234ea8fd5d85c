# What the player hears, measured with sox on the real binary's --audio-dump: no sample reaches
# full scale, every effect is over within a second, and the music alone is quiet. The saved
# settings choose what plays: effects alone (so each effect stands out between silences), the
# music alone, and both with taps on top.
set(new_game [[{"level":0,"coins":0,"chefLevel":1,"machineLevel":1,"incomeLevel":1,"popularityLevel":0,"chef2Level":0,"machine2Level":0,"hasFinished":false,"musicOn":MUSIC,"soundEffectsOn":EFFECTS,"vibrationOn":true,"termsAccepted":false,"tutorial1Finished":false,"tutorial2Finished":false}]])

# Runs the game headless with the given settings and extra flags; sets <name>_peak, _rms and
# <name>_wav.
function(dump name music effects)
  set(data "${WORK_DIR}/audio-${name}")
  file(REMOVE_RECURSE "${data}")
  file(MAKE_DIRECTORY "${data}")
  string(REPLACE "MUSIC" "${music}" record "${new_game}")
  string(REPLACE "EFFECTS" "${effects}" record "${record}")
  file(WRITE "${data}/gameStore.json" "${record}")
  set(wav "${data}/dump.wav")
  execute_process(COMMAND ${CURBSIDE} --headless --data-dir "${data}" --audio-dump "${wav}"
                          --report "${data}/report.json" ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: curbside exited with ${rc}: ${err}")
  endif()
  execute_process(COMMAND ${SOX} "${wav}" -n stat ERROR_VARIABLE stat RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: sox could not read the dump: ${stat}")
  endif()
  string(REGEX MATCH "Maximum amplitude: +([-0-9.]+)" _ "${stat}")
  set(high "${CMAKE_MATCH_1}")
  string(REGEX MATCH "Minimum amplitude: +([-0-9.]+)" _ "${stat}")
  string(REPLACE "-" "" low "${CMAKE_MATCH_1}")
  string(REGEX MATCH "RMS +amplitude: +([0-9.]+)" _ "${stat}")
  set(rms "${CMAKE_MATCH_1}")
  set(peak "${high}")
  if(low GREATER peak)
    set(peak "${low}")
  endif()
  message(STATUS "${name}: peak ${peak}, RMS ${rms}")
  if(NOT peak LESS 1.0)
    message(FATAL_ERROR "${name}: the dump clips (peak ${peak})")
  endif()
  set(${name}_peak "${peak}" PARENT_SCOPE)
  set(${name}_rms "${rms}" PARENT_SCOPE)
  set(${name}_wav "${wav}" PARENT_SCOPE)
endfunction()

# Effects alone: a stretch of sound between silences is one effect (or two that met).
dump(effects false true --seconds 200 --script "${SCRIPT}")
if(NOT effects_rms GREATER 0.001)
  message(FATAL_ERROR "effects: the dump is silent (RMS ${effects_rms})")
endif()
set(pieces "${WORK_DIR}/audio-effects/piece")
file(GLOB old "${pieces}*.wav")
if(old)
  file(REMOVE ${old})
endif()
execute_process(COMMAND ${SOX} "${effects_wav}" "${pieces}.wav"
                        silence 1 0.001 0.2% 1 0.1 0.2% : newfile : restart
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sox could not split the effects: ${err}")
endif()
file(GLOB split "${pieces}*.wav")
list(LENGTH split count)
if(count LESS 10)
  message(FATAL_ERROR "effects: only ${count} sounds in 200 game seconds")
endif()
set(longest 0)
foreach(piece ${split})
  execute_process(COMMAND ${SOXI} -D "${piece}" OUTPUT_VARIABLE seconds
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(seconds GREATER longest)
    set(longest "${seconds}")
  endif()
endforeach()
message(STATUS "effects: ${count} sounds, the longest ${longest} s")
if(NOT longest LESS 1.0)
  message(FATAL_ERROR "effects: a sound lasts ${longest} s")
endif()

# The music alone sits low, under the effects.
dump(music true false --seconds 60)
if(NOT music_rms GREATER 0.005 OR NOT music_rms LESS 0.05 OR NOT music_peak LESS 0.3)
  message(FATAL_ERROR "music: RMS ${music_rms}, peak ${music_peak}: not quiet music")
endif()
# The same run again is the same file, byte for byte.
file(SHA256 "${music_wav}" first_music)
dump(music_again true false --seconds 60)
file(SHA256 "${music_again_wav}" second_music)
if(NOT first_music STREQUAL second_music)
  message(FATAL_ERROR "music: two runs of one seed gave different dumps")
endif()
# Stereo: what is left once the right side is taken from the left is no small part of it.
execute_process(COMMAND ${SOX} "${music_wav}" -n remix 1,2v-1 stat ERROR_VARIABLE side
                RESULT_VARIABLE rc)
string(REGEX MATCH "RMS +amplitude: +([0-9.]+)" _ "${side}")
set(side_rms "${CMAKE_MATCH_1}")
message(STATUS "music: left minus right RMS ${side_rms}")
if(NOT rc EQUAL 0 OR NOT side_rms GREATER 0.002)
  message(FATAL_ERROR "music: left and right are (nearly) the same: ${side}")
endif()
# It does not go round: every 10 s stretch after the fade-in differs from every other.
set(stretches "")
foreach(start 10 20 30 40 50)
  set(piece "${WORK_DIR}/audio-music/stretch-${start}.wav")
  execute_process(COMMAND ${SOX} "${music_wav}" "${piece}" trim ${start} 10 RESULT_VARIABLE rc)
  file(SHA256 "${piece}" hash)
  if(NOT rc EQUAL 0 OR hash IN_LIST stretches)
    message(FATAL_ERROR "music: the stretch from ${start} s came before (or sox failed)")
  endif()
  list(APPEND stretches "${hash}")
endforeach()

# Everything at once, with a tap a second: still no clipping.
dump(both true true --seconds 200 --tap-rate 1 --script "${SCRIPT}")
