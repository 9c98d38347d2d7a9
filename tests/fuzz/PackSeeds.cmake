# Copies files of the sample data pack into a fuzz target's corpus folder as its seeds: runs the
# build's samplepack into a scratch folder, copies the named files (paths inside the data folder,
# separated by commas) as "pack-NAME", and removes the scratch folder.
#
#   cmake -DSAMPLEPACK=PATH -DSCRATCH=DIR -DCORPUS=DIR -DFILES=_packMac/Res.array,ologo.m4v -P PackSeeds.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${CORPUS})
execute_process(COMMAND ${SAMPLEPACK} ${SCRATCH} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "samplepack could not write the seeds' pack into ${SCRATCH}")
endif()
string(REPLACE "," ";" files "${FILES}")
foreach(path ${files})
  get_filename_component(name ${path} NAME)
  file(COPY_FILE ${SCRATCH}/${path} ${CORPUS}/pack-${name})
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
