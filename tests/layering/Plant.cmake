# Plants one include line in FILE of an otherwise empty tree at TREE and runs the include check on it.
# It prints what the check says; the test passes when that names the planted line and its rule.

file(REMOVE_RECURSE "${TREE}")
file(WRITE "${TREE}/${FILE}" "// Planted by a layering test.\n${LINE}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${TREE} -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the planted ${LINE} in ${FILE} passed every include rule")
endif()
message("${out}${err}")
