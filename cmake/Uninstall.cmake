# Removes the files the last `cmake --install` of a build wrote, as its
# manifest lists them. Directories stay: others may share them. The manifest
# leaves out DESTDIR, so an install into a staging tree is removed with the
# same DESTDIR in the environment.
#
#   [DESTDIR=<dir>] cmake -DMANIFEST=<build>/install_manifest.txt -P Uninstall.cmake

if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No ${MANIFEST}: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" installed)
set(kept "")
foreach(listed IN LISTS installed)
    set(file "$ENV{DESTDIR}${listed}")
    if(IS_DIRECTORY "${file}" AND NOT IS_SYMLINK "${file}")
        message(STATUS "Keeping the directory ${file}")
    elseif(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
        if(EXISTS "${file}" OR IS_SYMLINK "${file}")
            list(APPEND kept "${file}")
        endif()
    else()
        message(STATUS "Already gone: ${file}")
    endif()
endforeach()
if(kept)
    list(JOIN kept "\n  " kept)
    message(FATAL_ERROR "Cannot remove:\n  ${kept}")
endif()
