# Writes the build id the program and its Wayland module both carry, so the
# program opens only a module built with it: a digest of every kit source
# and of how they were compiled. Run at build time (kit/CMakeLists.txt);
# the header is rewritten only when the id changes.
#   cmake -DOUTPUT=... -DSOURCE_DIR=... -DCONFIGURATION=... -P HostModuleBuild.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp"
    "${SOURCE_DIR}/*.map" "${SOURCE_DIR}/CMakeLists.txt")
list(SORT sources)
set(text "${CONFIGURATION}\n")
foreach(source ${sources})
    file(SHA256 ${source} digest)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(APPEND text "${name} ${digest}\n")
endforeach()
string(SHA256 id "${text}")
string(SUBSTRING ${id} 0 32 id)
set(header "// Made at build time from the kit's sources and flags; see cmake/HostModuleBuild.cmake.\n#define KIT_HOST_MODULE_BUILD \"${id}\"\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL header)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${header}")
