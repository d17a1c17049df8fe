# Runs one script through tallgrass (on the packaged data, or on ASSETS when set; from SCENE
# instead of the first scene when set) and checks how
# it ended: exit status 0, or with FAILS_WITH
# set, exit status 1 and a failure line matching FAILS_WITH (so a failing script is proved to be
# reported, not merely to crash).
if(FRESH)
  file(REMOVE_RECURSE ${SAVE_DIR})
endif()
file(MAKE_DIRECTORY ${SAVE_DIR})
set(assets_args)
if(ASSETS)
  set(assets_args --assets ${ASSETS})
endif()
if(NOT "${ADS}" STREQUAL "")
  list(APPEND assets_args --ads ${ADS})
endif()
if(SCENE)
  list(APPEND assets_args --scene ${SCENE})
endif()
execute_process(
  COMMAND ${TALLGRASS} --headless --script ${SCRIPT} --data-dir ${SAVE_DIR} ${assets_args}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(FAILS_WITH)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "expected the script to fail with status 1, got '${status}'")
  endif()
  if(NOT err MATCHES "${FAILS_WITH}")
    message(FATAL_ERROR "expected a failure line matching '${FAILS_WITH}'")
  endif()
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "the script failed with status '${status}'")
endif()
