# Asks one tool for its usage three ways; fails on the first answer that is
# wrong. Each run has a time limit, so a tool that waits for input fails.
function(run_tool out err status)
  execute_process(COMMAND ${TOOL} ${ARGN}
                  INPUT_FILE /dev/null
                  OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE result
                  TIMEOUT 30)
  set(${out} "${stdout}" PARENT_SCOPE)
  set(${err} "${stderr}" PARENT_SCOPE)
  set(${status} "${result}" PARENT_SCOPE)
endfunction()

# A usage line naming the tool, and more than that line.
set(usage "^usage: ${NAME} [^\n]+\n[^\n]+\n")

run_tool(help_out help_err help_status --help)
if(NOT help_status STREQUAL "0" OR NOT help_out MATCHES "${usage}" OR NOT help_err STREQUAL "")
  message(FATAL_ERROR "${NAME} --help: status ${help_status}, stdout:\n${help_out}\n"
                      "stderr:\n${help_err}")
endif()

run_tool(h_out h_err h_status -h)
if(NOT h_status STREQUAL "0" OR NOT h_out STREQUAL help_out OR NOT h_err STREQUAL "")
  message(FATAL_ERROR "${NAME} -h: status ${h_status}, not the text of --help:\n${h_out}\n"
                      "stderr:\n${h_err}")
endif()

run_tool(bad_out bad_err bad_status --no-such-option)
if(NOT bad_status STREQUAL "2" OR NOT bad_out STREQUAL "" OR NOT bad_err MATCHES "usage: ${NAME} ")
  message(FATAL_ERROR "${NAME} --no-such-option: status ${bad_status}, stdout:\n${bad_out}\n"
                      "stderr:\n${bad_err}")
endif()
