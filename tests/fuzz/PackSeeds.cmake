# Copies files of the sample data pack into fuzz targets' corpus folders as their seeds: runs the
# build's samplepack into a scratch folder once and copies each target's files (paths inside the
# data folder, separated by commas) into CORPORA/<target> as "pack-NAME". The scratch folder stays
# for the seed programs that read the pack after it; the build removes it.
#
#   cmake -DSAMPLEPACK=PATH -DSCRATCH=DIR -DCORPORA=DIR -DSEEDS=fuzz_a=_packMac/Res.array,ologo.m4v+fuzz_b=... -P PackSeeds.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${SAMPLEPACK} ${SCRATCH} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "samplepack could not write the seeds' pack into ${SCRATCH}")
endif()
string(REPLACE "+" ";" targets "${SEEDS}")
foreach(entry ${targets})
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} target)
  math(EXPR after "${eq} + 1")
  string(SUBSTRING "${entry}" ${after} -1 files)
  string(REPLACE "," ";" files "${files}")
  file(MAKE_DIRECTORY ${CORPORA}/${target})
  foreach(path ${files})
    get_filename_component(name ${path} NAME)
    file(COPY_FILE ${SCRATCH}/${path} ${CORPORA}/${target}/pack-${name})
  endforeach()
endforeach()
