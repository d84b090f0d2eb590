# Writes the distribution directory (run by the dist target with cmake -P).
#   BRACK1.PAK  the main program BRACK2.EXE, its starter BRACK and INFO.EXE
#   BRACKX.PAK  the sample account written by brack2 --sample
#   BRACK2.PAK  REPORT.EXE and SETUP.EXE
if(NOT LHA)
  message(FATAL_ERROR "The LHA archiver (lha) is needed for the distribution: "
                      "install the Debian package jlha-utils")
endif()

set(exec_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)

# Copies a file under a new name, executable when asked.
function(place from to)
  file(COPY_FILE ${from} ${to})
  if(ARGN STREQUAL "EXECUTABLE")
    file(CHMOD ${to} PERMISSIONS ${exec_permissions})
  endif()
endfunction()

# A program without its debugging information.
function(place_program from to)
  place(${from} ${to} EXECUTABLE)
  if(STRIP)
    execute_process(COMMAND ${STRIP} ${to} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "strip failed on ${to}")
    endif()
  endif()
endfunction()

# Creates an archive in the distribution from the files of a staging directory.
function(make_archive archive dir)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  list(SORT names)
  if(NOT names)
    message(FATAL_ERROR "nothing to put into ${archive}")
  endif()
  execute_process(COMMAND ${LHA} cq ${DIST_DIR}/${archive} ${names}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${DIST_DIR}/${archive})
    message(FATAL_ERROR "lha could not create ${archive}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DIST_DIR} ${STAGE_DIR})
file(MAKE_DIRECTORY ${DIST_DIR} ${STAGE_DIR}/1 ${STAGE_DIR}/x ${STAGE_DIR}/2)

place_program(${INSTALLER} ${DIST_DIR}/INSTALL.EXE)
place(${SOURCE_DIR}/README ${DIST_DIR}/README)
place(${SOURCE_DIR}/LHA ${DIST_DIR}/LHA EXECUTABLE)

place_program(${BRACK2} ${STAGE_DIR}/1/BRACK2.EXE)
place(${SOURCE_DIR}/BRACK ${STAGE_DIR}/1/BRACK EXECUTABLE)
place(${SOURCE_DIR}/INFO.EXE ${STAGE_DIR}/1/INFO.EXE EXECUTABLE)
make_archive(BRACK1.PAK ${STAGE_DIR}/1)

execute_process(COMMAND ${BRACK2} --sample ${STAGE_DIR}/x RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "brack2 --sample could not write the sample account")
endif()
make_archive(BRACKX.PAK ${STAGE_DIR}/x)

place_program(${REPORT} ${STAGE_DIR}/2/REPORT.EXE)
place_program(${SETUP} ${STAGE_DIR}/2/SETUP.EXE)
make_archive(BRACK2.PAK ${STAGE_DIR}/2)
