# Turns a file into a C++ source that defines its bytes as a constant array and its size, without
# tools outside CMake.
#
# As a function, at configure time:
#   kestrane_embed(<target> <file> <header> <namespace> <symbol>)
# adds to <target> a generated source defining
#   const std::uint8_t <namespace>::<symbol>[];        // the file's bytes
#   const std::uint32_t <namespace>::<symbol>Size;     // their count
# as declared in <header>, regenerated whenever the file changes.
#
# As a script (cmake -P) it writes that source: INPUT, OUTPUT, HEADER, NAMESPACE and SYMBOL are given
# with -D.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  file(SIZE "${INPUT}" size)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes to a line.
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
  get_filename_component(name "${INPUT}" NAME)
  file(WRITE "${OUTPUT}" "// Made by the build from ${name}; not to be edited.\n"
                         "#include \"${HEADER}\"\n\n"
                         "namespace ${NAMESPACE}\n{\n"
                         "const std::uint8_t ${SYMBOL}[] = {\n${bytes}};\n"
                         "const std::uint32_t ${SYMBOL}Size = ${size};\n"
                         "} // namespace ${NAMESPACE}\n")
  return()
endif()

function(kestrane_embed target file header namespace symbol)
  set(input ${CMAKE_SOURCE_DIR}/${file})
  set(output ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DHEADER=${header}
            -DNAMESPACE=${namespace} -DSYMBOL=${symbol} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
