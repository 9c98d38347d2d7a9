# Every build compiles its sources in unity batches: one compiler run reads the headers once for a
# batch of sources, which more than halves a cold build. The price is that a batch hides a header
# that does not compile on its own; scripts/check-headers.py (a stage of ./test.sh) compiles each
# header alone. KESTRANE_UNITY_BUILD=OFF compiles every source on its own, which rebuilds faster
# after editing one source.
option(KESTRANE_UNITY_BUILD "Compile the sources in unity batches" ON)
if(KESTRANE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  # A test fixture in an anonymous namespace is a sound habit, but GCC warns about it once the
  # source is included into a batch.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# Builds that only have to find faults (the sanitizer and fuzz builds, and ./test.sh's normal
# build) keep line tables only for the debug information: stacks still name files and lines, and
# the compiler and linker have far less to write. The sanitizer build compiles everything but the
# tests' own sources at -O1 (the top CMakeLists.txt): its in-play runs then take about 40 % less
# processor time, for about a tenth more build time.
set(kestrane_checking_build OFF)
if(KESTRANE_SANITIZE OR KESTRANE_TSAN OR KESTRANE_FUZZ)
  set(kestrane_checking_build ON)
endif()
option(KESTRANE_FAST_CHECK_BUILD "Line tables only for the debug information (default in sanitizer and fuzz builds)"
  ${kestrane_checking_build})
if(KESTRANE_FAST_CHECK_BUILD)
  add_compile_options(-g1)
  # The linked programs keep their line tables compressed (debuggers and the sanitizers' symbolizer
  # read them as they are): the programs take about 40 % less disk, which a checking build's
  # hundred-odd programs, each with the game in it, need.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -Wl,--compress-debug-sections=zlib KESTRANE_HAS_COMPRESSED_DEBUG)
  if(KESTRANE_HAS_COMPRESSED_DEBUG)
    add_link_options(-Wl,--compress-debug-sections=zlib)
  endif()
endif()

# Every build type compiles without a warning; ./test.sh makes each one an error, so a new warning
# fails the run. A known false positive of a compiler is silenced in its source alone, with the
# compiler's version named beside it.
option(KESTRANE_WERROR "Treat compiler warnings as errors (./test.sh turns it on)" OFF)
if(KESTRANE_WERROR)
  add_compile_options(-Werror)
endif()

# Sources that cannot share a unity batch yet: they define a name in an anonymous namespace that
# another source of their target defines too, or open a namespace for the sources after them with
# a using-directive. Each compiles on its own until its names are made unique; a new source should
# never need to go on this list. (A file-local helper gets a name of its own file's subject; a test
# source can keep its helpers and using-directives inside a namespace named after the file.)
set(KESTRANE_UNITY_SKIP "" CACHE INTERNAL "")
function(kestrane_unity_skip)
  set(KESTRANE_UNITY_SKIP ${KESTRANE_UNITY_SKIP} ${ARGN} CACHE INTERNAL "")
endfunction()

# Marks the listed sources of one folder scope (the top folder or a subfolder already added).
function(kestrane_apply_unity_skip scope)
  foreach(f ${KESTRANE_UNITY_SKIP})
    if(scope STREQUAL "." AND NOT f MATCHES "^tests/")
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    elseif(NOT scope STREQUAL "." AND f MATCHES "^${scope}/")
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} DIRECTORY ${CMAKE_SOURCE_DIR}/${scope}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Libraries that call objects of a library above them: the video drivers ask the device for its
# file system. The undefined-behaviour sanitizer's check of dynamic types would need the device's
# type information there, which the one-way link order cannot give, so that check is off for them
# until they stop; a library should never need to go on this list.
set(KESTRANE_CALLS_UPWARD lumora_video)

# kestrane_library(name DIRS d... [FILES_GLOB g...] [EXCLUDE_DIRS d...] [PUBLIC_INCLUDE d...] [LINK l...])
# A static library made of every .cpp/.c under its folders. A library with no sources yet is
# an interface target, so dependants link to it unchanged.
set(KESTRANE_LIBRARIES "" CACHE INTERNAL "")
function(kestrane_library name)
  cmake_parse_arguments(K "" "" "DIRS;FILES_GLOB;EXCLUDE_DIRS;PUBLIC_INCLUDE;LINK" ${ARGN})
  set(globs "")
  foreach(d ${K_DIRS})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c)
  endforeach()
  foreach(g ${K_FILES_GLOB})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${g})
  endforeach()
  set(srcs "")
  foreach(d ${K_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  foreach(g ${K_FILES_GLOB})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${g})
    list(APPEND srcs ${found})
  endforeach()
  foreach(x ${K_EXCLUDE_DIRS})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${x}/")
  endforeach()
  list(REMOVE_DUPLICATES srcs)
  set(incs "")
  foreach(i ${K_PUBLIC_INCLUDE})
    list(APPEND incs ${CMAKE_SOURCE_DIR}/${i})
  endforeach()
  if(srcs)
    kestrane_apply_unity_skip(.)
    add_library(${name} STATIC ${srcs})
    if((KESTRANE_SANITIZE OR KESTRANE_FUZZ) AND name IN_LIST KESTRANE_CALLS_UPWARD)
      target_compile_options(${name} PRIVATE -fno-sanitize=vptr)
    endif()
    target_include_directories(${name} PUBLIC ${incs})
    target_link_libraries(${name} PUBLIC ${K_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${incs})
    target_link_libraries(${name} INTERFACE ${K_LINK})
  endif()
  set(KESTRANE_LIBRARIES ${KESTRANE_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# kestrane_programs([EXCLUDE file...]): every subfolder of the current source folder that holds .cpp
# files is one program, named after the folder and linked with every library. The excluded files
# (relative to the folder) belong to a library that the program links.
function(kestrane_programs)
  cmake_parse_arguments(K "" "" "EXCLUDE" ${ARGN})
  set(excluded ${K_EXCLUDE})
  list(TRANSFORM excluded PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(excluded)
      list(REMOVE_ITEM srcs ${excluded})
    endif()
    if(srcs)
      add_executable(${name} ${srcs})
      target_link_libraries(${name} PRIVATE ${KESTRANE_LIBRARIES})
    endif()
  endforeach()
endfunction()

# The test folders are known only once the top CMakeLists has added them, so their part of the
# unity list is applied when the top folder is done.
function(kestrane_apply_unity_skip_to_subfolders)
  get_property(subfolders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(folder ${subfolders})
    file(RELATIVE_PATH scope ${CMAKE_SOURCE_DIR} ${folder})
    kestrane_apply_unity_skip(${scope})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kestrane_apply_unity_skip_to_subfolders)

kestrane_unity_skip(
  lib/vecta/src/vecta/as_environment.cpp
  sources/IO/Audio/SoundManager.cpp
  sources/Game/States/GSSplash.cpp
  tests/game/audio/SoundManagerTest.cpp
  # Includes the video tests' MemoryFileSystem at file scope; the movie tests that open vecta_test
  # with a using-directive would then find two classes of that name.
  tests/vecta/sprites/ClipObjectsTest.cpp)
# Calls the physics library's own world: its global names are those the layer gives its users.
kestrane_unity_skip(tests/physics/NativeWorldWarmTest.cpp)
# Save game: the mission-flow commands and the script manager both keep a file-local missions().
kestrane_unity_skip(sources/Game/Scripts/ScriptCommandsMissionFlow.cpp)

# kestrane_suites_of(source var): the GoogleTest suites the source defines tests of, in var.
function(kestrane_suites_of src var)
  file(STRINGS ${src} heads REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\([A-Za-z0-9_]+,")
  set(suites "")
  foreach(head ${heads})
    string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" suite "${head}")
    list(APPEND suites ${suite})
  endforeach()
  set(${var} ${suites} PARENT_SCOPE)
endfunction()

# kestrane_discover_tests(target library sources...): registers the GoogleTest cases of a test
# program with CTest, labelled with the library's name. A test source with a line
# "// Test label: <label>" also gives the label to every suite it defines, and the program joins
# the target label_<label>, which builds every program that has such tests (the thread-sanitizer
# stage builds label_threads and runs ctest -L threads). A line "// One process: <name> <filter>"
# registers the cases the GoogleTest filter matches as one CTest test of that name, run in one
# process: cases that share one run of the game (made once for the suite) then pay for it once.
function(kestrane_discover_tests target library)
  set(common_environment "EGL_PLATFORM=surfaceless;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true")
  if(KESTRANE_SANITIZE)
    list(APPEND common_environment "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set(grouped "")
  foreach(src ${ARGN})
    file(STRINGS ${src} groups REGEX "^// One process: [^ ]+ [^ ]+$")
    foreach(group ${groups})
      string(REGEX REPLACE "^// One process: ([^ ]+) ([^ ]+)$" "\\1" name "${group}")
      string(REGEX REPLACE "^// One process: ([^ ]+) ([^ ]+)$" "\\2" filter "${group}")
      add_test(NAME ${name} COMMAND ${target} --gtest_filter=${filter})
      set_tests_properties(${name} PROPERTIES LABELS "${library}" ENVIRONMENT "${common_environment}" COST 100)
      list(APPEND grouped ${filter})
    endforeach()
  endforeach()
  set(labels "")
  foreach(src ${ARGN})
    file(STRINGS ${src} marks REGEX "^// Test label: [a-z_]+$")
    if(NOT marks)
      continue()
    endif()
    kestrane_suites_of(${src} suites)
    foreach(mark ${marks})
      string(REGEX REPLACE "^// Test label: " "" label "${mark}")
      list(APPEND labels ${label})
      foreach(suite ${suites})
        list(APPEND suites_${label} "${suite}.*")
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES labels)

  set(common DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  # Every test runs on a headless EGL display; Mesa draws on the calling thread and keeps no shader
  # cache, so it starts no threads of its own for the leak checker to meet exiting at the end. The
  # discovery flattens a list-valued property, so scripts run after it set the environment and
  # the second label.
  set(environment "${common_environment}")
  set(labelled "")
  foreach(label ${labels})
    list(REMOVE_DUPLICATES suites_${label})
    list(APPEND labelled ${suites_${label}})
    string(REPLACE ";" ":" filter "${suites_${label}}")
    gtest_discover_tests(${target} ${common} TEST_FILTER "${filter}" TEST_LIST ${target}_${label}_TESTS)
    kestrane_set_test_properties(${target}_${label}_TESTS "${library};${label}" "${environment}")
    if(NOT TARGET label_${label})
      add_custom_target(label_${label})
    endif()
    add_dependencies(label_${label} ${target})
  endforeach()
  # The in-play runs (each starts the game program) stay one test each; every other suite runs in
  # one process, small ones several to a test: a sanitizer build's program takes most of a second
  # just to start, which paid once for each of some 5,000 tests was most of the sanitizer stage.
  set(in_play "*Run.*:*RunTest.*:*Run/*:*InPlay*:DevRunCamera.*")
  set(elsewhere ${labelled} ${grouped})
  set(exclude "")
  if(elsewhere)
    list(REMOVE_DUPLICATES elsewhere)
    string(REPLACE ";" ":" exclude "${elsewhere}")
  endif()
  gtest_discover_tests(${target} ${common} TEST_FILTER "${in_play}-${exclude}" TEST_LIST ${target}_TESTS)
  kestrane_set_test_properties(${target}_TESTS "${library}" "${environment}" 100)
  kestrane_discover_suites(${target} "-${in_play}:${exclude}" "${library}" "${environment}")
endfunction()

# kestrane_discover_suites(target filter labels environment): when CTest reads the tests, the
# GoogleTest suites of the program that the filter keeps become tests, each suite in one process
# and small suites that follow each other in one test together (cmake/SuiteTests.cmake).
function(kestrane_discover_suites target filter labels environment)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  string(CONCAT content
    "set(kestrane_suite_program \"$<TARGET_FILE:${target}>\")\n"
    "set(kestrane_suite_filter \"${filter}\")\n"
    "set(kestrane_suite_labels \"${labels}\")\n"
    "set(kestrane_suite_environment \"${environment}\")\n"
    "include(\"${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake\")\n")
  file(GENERATE OUTPUT ${script} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# kestrane_set_test_properties(list labels environment): a script run after the discovery gives
# every test of the discovered list the labels and the environment (both ;-lists, passed quoted).
# An optional fourth argument is the tests' cost: with no timings from an earlier run, CTest starts
# the costliest first, so the long in-play runs do not start last and hold the stage's end.
function(kestrane_set_test_properties list labels environment)
  set(cost 1)
  if(ARGC GREATER 3)
    set(cost ${ARGV3})
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${list}_properties.cmake)
  file(WRITE ${script}
    "foreach(test IN LISTS ${list})\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\" ENVIRONMENT \"${environment}\" COST ${cost})\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
