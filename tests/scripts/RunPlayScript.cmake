# Plays one script with the game, headless and fast, in a fresh settings and data folder.
#   cmake -DGAME=... -DSCRIPT=... -DHOME_DIR=... -DEXPECT_FAILURE=ON|OFF -P RunPlayScript.cmake
# KEEP_HOME=ON plays in the folder as an earlier script left it (the game started again on the same
# device); SETTINGS=FILE is the settings file of a fresh folder; BACKEND=URL plays against that back end instead of the one inside the game.
# A script expected to fail names where, in a comment:  # fails at script:LINE:
# Files the script writes (screenshots, dumps) land in HOME_DIR.
foreach(var GAME SCRIPT HOME_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunPlayScript: ${var} is not set")
  endif()
endforeach()

if(NOT KEEP_HOME)
  file(REMOVE_RECURSE "${HOME_DIR}")
endif()
file(MAKE_DIRECTORY "${HOME_DIR}/config" "${HOME_DIR}/data")
# SETTINGS=FILE starts a fresh folder with those settings (for example a fixed server clock).
if(SETTINGS AND NOT KEEP_HOME)
  file(MAKE_DIRECTORY "${HOME_DIR}/config/shield-defence")
  file(COPY_FILE "${SETTINGS}" "${HOME_DIR}/config/shield-defence/settings.json")
endif()
set(backend_args "")
if(BACKEND)
  set(backend_args --backend "${BACKEND}")
endif()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{XDG_CONFIG_HOME} "${HOME_DIR}/config")
set(ENV{XDG_DATA_HOME} "${HOME_DIR}/data")

execute_process(
  COMMAND "${GAME}" --headless --fast --seed 1 --script "${SCRIPT}" ${backend_args}
  WORKING_DIRECTORY "${HOME_DIR}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")

if(EXPECT_FAILURE)
  file(STRINGS "${SCRIPT}" marker REGEX "^# fails at script:[0-9]+:")
  if(NOT marker)
    message(FATAL_ERROR "${SCRIPT} has no \"# fails at script:LINE:\" comment")
  endif()
  string(REGEX MATCH "script:[0-9]+:" expected "${marker}")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "expected exit code 1 and ${expected}, got exit code ${rc}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the game failed, but not with ${expected}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (exit code ${rc})")
endif()
