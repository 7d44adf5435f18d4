# Runs the game once and checks how it ends: one end-to-end case of the executable's input handling.
#   -DPROGRAM=<the game>  -DARGS=<arguments, separated by '|'>  -DSTATUS=<expected exit status>
#   -DOUTPUT=<regular expression the standard output and error together must match>
#   [-DPREPARE=<file to create first> -DPREPARE_TEXT=<its text>]  [-DCLEAN=<folder removed first>]
#   [-DKEPT=<glob that must match a file afterwards>]  [-DWORKDIR=<working folder>]
if(DEFINED CLEAN)
  file(REMOVE_RECURSE "${CLEAN}")
endif()
if(DEFINED PREPARE)
  get_filename_component(_dir "${PREPARE}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(WRITE "${PREPARE}" "${PREPARE_TEXT}")
endif()
string(REPLACE "|" ";" _args "${ARGS}")
if(NOT DEFINED WORKDIR)
  set(WORKDIR "${CMAKE_CURRENT_BINARY_DIR}")
endif()
execute_process(COMMAND "${PROGRAM}" ${_args} RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err
                WORKING_DIRECTORY "${WORKDIR}")
set(_all "${_out}${_err}")
if(NOT "${_status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${_status}, expected ${STATUS}; output:\n${_all}")
endif()
if(NOT _all MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match '${OUTPUT}':\n${_all}")
endif()
if(DEFINED KEPT)
  file(GLOB _kept "${KEPT}")
  if(NOT _kept)
    message(FATAL_ERROR "nothing matches ${KEPT} afterwards; output:\n${_all}")
  endif()
endif()
