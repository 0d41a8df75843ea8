# A plug-in is a shared library named "<ProgID>.so" in its own folder under bin/.
# It finds the shared runtime in bin/lib through a relative search path, so the
# whole bin/ folder can be moved or installed as it is.
function(omx_add_plugin target)
  cmake_parse_arguments(ARG "" "PROGID;FOLDER" "SOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE omx::runtime)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_PROGID}
    LIBRARY_OUTPUT_DIRECTORY ${OMX_BIN_DIR}/${ARG_FOLDER}
    BUILD_RPATH "$ORIGIN/../lib"
    CXX_VISIBILITY_PRESET hidden)
endfunction()

# Executables under bin/ find the runtime in bin/lib.
function(omx_set_program_rpath target)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN/lib")
endfunction()
