# Installing on Linux (cmake --install BUILD --prefix P) and the Debian package (cpack -G DEB
# in the build tree). The programs live under lib/brackenfolio/ with the names chaining looks
# for, so that each finds its partner beside it; bin/ holds the commands a user types, named
# so that none clashes with a standard command; the distribution for the DOS-style installer
# lies beside the programs. Included after every program's directory, so that a program
# target defined anywhere is known here.
include(GNUInstallDirs)
set(BRACK_PROGRAM_DIR lib/brackenfolio)

install(TARGETS brack2 setup RUNTIME DESTINATION ${BRACK_PROGRAM_DIR})
# report is brack2's binary under a second name, a link (the package keeps links, not a second
# name of a file), so that the chain between the two runs in one process; run by that name it
# is the report program.
set(program_links ${CMAKE_BINARY_DIR}/packaging/programs)
file(MAKE_DIRECTORY ${program_links})
file(CREATE_LINK brack2 ${program_links}/report SYMBOLIC)
install(FILES ${program_links}/report DESTINATION ${BRACK_PROGRAM_DIR})
if(TARGET brackgraph)
  install(TARGETS brackgraph RUNTIME DESTINATION ${BRACK_PROGRAM_DIR})
endif()

# bin/: links to the programs, made in the build tree and installed as links. A program names
# itself by the name it was started by, so each command is its own name in its help, version
# and messages; brack2 started as brackenfolio-sample is the sample writer.
set(command_links ${CMAKE_BINARY_DIR}/packaging/bin)
file(MAKE_DIRECTORY ${command_links})
function(brack_command name program)
  file(CREATE_LINK ../${BRACK_PROGRAM_DIR}/${program} ${command_links}/${name} SYMBOLIC)
  install(FILES ${command_links}/${name} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
brack_command(brackenfolio brack2)
brack_command(brackenfolio-sample brack2)
brack_command(brackenfolio-setup setup)
if(TARGET brackgraph)
  brack_command(brackenfolio-graph brackgraph)
endif()

# The manual pages: section 1 for the commands, section 5 for the files.
file(GLOB manual_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[15])
foreach(page ${manual_pages})
  get_filename_component(extension ${page} LAST_EXT)
  string(SUBSTRING ${extension} 1 -1 section)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/brackenfolio)
# bash's completion of the main command, loaded by bash-completion when brackenfolio is typed.
install(FILES ${CMAKE_SOURCE_DIR}/completion/brackenfolio
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

# Packaging as a .deb: the shared libraries' packages come from dpkg-shlibdeps where it is
# there (Debian package dpkg-dev), else they are named here; lha is for the installer, and the
# terminal descriptions are needed also where ncurses itself is linked in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brackenfolio)
set(CPACK_PACKAGE_VENDOR "Brackenfolio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "personal checkbook suite for the terminal: reports, settings editor, installer")
set(CPACK_PACKAGE_DESCRIPTION
    "The reports, the profile editor and the installer that ship beside the Brackenfolio
checkbook, with a stand-in for its main program, running in any terminal of at least
80 x 25 characters key for key and cell for cell as they ran on a DOS text screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brackenfolio developers")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Programs with the C library linked in (-static-pie) name no shared library, but load the C
# library's user-database and character-set modules and read its locales at run time, which a
# static program may do only with the C library's own release: the package depends on the
# release they were built with (X.Y, not the next).
set(static_libc_depends "")
if(BRACK_LINK_STATIC_PIE)
  execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE libc_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX MATCH "[0-9]+\\.[0-9]+" libc_version "${libc_version}")
  set(static_libc_depends "libc6, ")
  if(libc_version MATCHES "^([0-9]+)\\.([0-9]+)$")
    math(EXPR next_release "${CMAKE_MATCH_2} + 1")
    set(static_libc_depends
        "libc6 (>= ${libc_version}), libc6 (<< ${CMAKE_MATCH_1}.${next_release}), ")
  endif()
endif()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${static_libc_depends}jlha-utils, ncurses-base")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libgcc-s1, libstdc++6, libncursesw6, libtinfo6, jlha-utils, ncurses-base")
endif()
include(CPack)
