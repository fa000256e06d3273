# libarchive for the Windows build: the static libraries scripts/mingw-libs builds from Debian's
# source packages with MinGW-w64 (Debian ships none for MinGW), given as the list of their folders:
#   -DVK2L_MINGW_LIBS="$(scripts/mingw-libs)"
# Defines LibArchive::LibArchive with the compression libraries it reads with, linked statically
# into every program, and sets LibArchive_FOUND; the later find_package(LibArchive) calls of the
# tests then find the same library. Without the list the build has no installing from archives.
set(VK2L_MINGW_LIBS "" CACHE STRING
    "Folders of the static MinGW-w64 builds of libarchive, zlib, bzip2, liblzma and zstd (scripts/mingw-libs prints them)")

set(LibArchive_FOUND FALSE)
if(NOT VK2L_MINGW_LIBS)
  message(STATUS "Windows build without libarchive: no installing mods from archives "
                 "(-DVK2L_MINGW_LIBS=\"$(scripts/mingw-libs)\" builds it in)")
  return()
endif()

# The folder of the list that holds lib/lib<name>.a and include/<header>.
function(vk2l_mingw_lib out name header)
  foreach(folder IN LISTS VK2L_MINGW_LIBS)
    if(EXISTS "${folder}/lib/lib${name}.a" AND EXISTS "${folder}/include/${header}")
      set(${out} "${folder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "None of the folders of VK2L_MINGW_LIBS (${VK2L_MINGW_LIBS}) holds lib/lib${name}.a and "
                      "include/${header}: run scripts/mingw-libs again and configure with the folders it prints.")
endfunction()

set(dependencies)
foreach(library IN ITEMS "zstd;zstd.h" "lzma;lzma.h" "bz2;bzlib.h" "z;zlib.h")
  list(GET library 0 name)
  list(GET library 1 header)
  vk2l_mingw_lib(folder ${name} ${header})
  if(NOT TARGET vk2l_mingw_${name})
    add_library(vk2l_mingw_${name} STATIC IMPORTED GLOBAL)
    set_target_properties(vk2l_mingw_${name} PROPERTIES IMPORTED_LOCATION "${folder}/lib/lib${name}.a")
  endif()
  list(APPEND dependencies vk2l_mingw_${name})
endforeach()

vk2l_mingw_lib(folder archive archive.h)
if(NOT TARGET LibArchive::LibArchive)
  add_library(LibArchive::LibArchive STATIC IMPORTED GLOBAL)
  set_target_properties(LibArchive::LibArchive PROPERTIES
      IMPORTED_LOCATION "${folder}/lib/libarchive.a"
      INTERFACE_INCLUDE_DIRECTORIES "${folder}/include"
      # archive.h declares its functions imported from a DLL unless told the library is static
      INTERFACE_COMPILE_DEFINITIONS LIBARCHIVE_STATIC
      INTERFACE_LINK_LIBRARIES "${dependencies}")
endif()
# What FindLibArchive looks for first, so that find_package(LibArchive) takes this one.
set(LibArchive_INCLUDE_DIR "${folder}/include" CACHE PATH "libarchive's headers" FORCE)
set(LibArchive_LIBRARY "${folder}/lib/libarchive.a" CACHE FILEPATH "libarchive" FORCE)
set(LibArchive_FOUND TRUE)
message(STATUS "Windows build with libarchive from ${folder}")
