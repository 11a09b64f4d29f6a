# How the build stays fast as the game grows (docs/architecture.md, "The build").

# ccache when it is installed. Precompiled headers hide from ccache what a source file includes, so
# it is told to hash the header's defines and to accept a .gch newer than the compile's start, the
# way ccache's manual asks for them.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE_PROGRAM}")
endif()

# The linker: mold where it is installed (scripts/setup installs it), lld otherwise, the
# toolchain's own last. The game's test programs are large and the default linker spends more
# than a warm rebuild's compile on each.
set(GRIMHOLLOW_LINKER "auto" CACHE STRING "Linker for -fuse-ld: auto (mold, then lld), or a name such as bfd")
include(CheckLinkerFlag)
if(GRIMHOLLOW_LINKER STREQUAL "auto")
  foreach(candidate mold lld)
    check_linker_flag(CXX "-fuse-ld=${candidate}" GRIMHOLLOW_LINKER_${candidate})
    if(GRIMHOLLOW_LINKER_${candidate})
      add_link_options("-fuse-ld=${candidate}")
      if(candidate STREQUAL "mold")
        # mold otherwise finishes in a forked child that no parent waits for, so `time` and the
        # build's own accounting would never see its work.
        add_link_options("-Wl,--no-fork")
      endif()
      break()
    endif()
  endforeach()
elseif(GRIMHOLLOW_LINKER)
  add_link_options("-fuse-ld=${GRIMHOLLOW_LINKER}")
endif()

# The debug build keeps its debug information beside the objects (.dwo) instead of copying it into
# every test program at each link: the links read a fraction of the bytes, the debugger and the
# stack traces still find every function and line.
option(GRIMHOLLOW_SPLIT_DWARF "Split debug information out of the objects in Debug builds" ON)
if(GRIMHOLLOW_SPLIT_DWARF AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
endif()

# Precompiled headers: the standard library, fmt, glm and the engine's object, reflection and scene
# headers that nearly every file includes, and GoogleTest for the test programs. Only headers that
# change rarely belong here: a change to one rebuilds every file of the target. Game headers stay
# out for that reason, and nlohmann/json and Bullet because so few files include them that their
# cost in every other file's load outweighs it. A header still has to include what it uses:
# scripts/check-headers compiles each on its own, without these.
option(GRIMHOLLOW_PCH "Precompile the most included headers" ON)
set(GRIMHOLLOW_PCH_COMMON
    <algorithm> <any> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <span> <string>
    <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <glm/vec3.hpp> <glm/gtc/quaternion.hpp>
    "${CMAKE_SOURCE_DIR}/engine/object/debug.h"
    "${CMAKE_SOURCE_DIR}/engine/object/exceptions.h"
    "${CMAKE_SOURCE_DIR}/engine/object/ref.h"
    "${CMAKE_SOURCE_DIR}/engine/object/time.h"
    "${CMAKE_SOURCE_DIR}/engine/reflect/type_registry.h"
    "${CMAKE_SOURCE_DIR}/engine/event/event.h"
    "${CMAKE_SOURCE_DIR}/engine/async/task.h"
    "${CMAKE_SOURCE_DIR}/engine/async/waits.h"
    "${CMAKE_SOURCE_DIR}/engine/scene/trellin.h"
    "${CMAKE_SOURCE_DIR}/engine/scene/cogwork.h"
    "${CMAKE_SOURCE_DIR}/engine/scene/transform.h"
    "${CMAKE_SOURCE_DIR}/engine/scene/scene_manager.h")
set(GRIMHOLLOW_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> "${CMAKE_SOURCE_DIR}/engine/testing/engine_fixture.h")

# grimhollow_precompile(target [TESTS]): the target's sources start from the precompiled headers.
# Debug builds only: with the precompiled headers in front, GCC 12's -O2 inlining reports a
# string move in foundation/game_utils/localization_utils.cpp as out of bounds (-Warray-bounds), a
# false report that warnings-as-errors turns into a failed release build.
function(grimhollow_precompile target)
  if(NOT GRIMHOLLOW_PCH OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  set(headers ${GRIMHOLLOW_PCH_COMMON})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers ${GRIMHOLLOW_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Unity builds: each target compiles its sources in batches of up to eight files of one folder, one
# compiler run a batch. The files of a batch share the parse of their headers and, above all, the
# code of the templates they all use (GoogleTest, the standard containers, the engine's handles and
# events), which otherwise every file generates again; a folder's eight test files compile in a
# quarter of the time they take one by one. Batches follow the folders, so a new file only moves
# the batches of its own folder. The price: names at file scope must differ between the files of a
# folder (anonymous namespaces and statics included), and a warm rebuild compiles the edited
# file's batch. -DGRIMHOLLOW_UNITY=OFF builds file by file.
option(GRIMHOLLOW_UNITY "Compile each folder's sources in batches" ON)
set(GRIMHOLLOW_UNITY_BATCH 8 CACHE STRING "Most source files in one unity batch")
if(GRIMHOLLOW_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch includes its .cpp files, so GCC takes each for a header and warns of every class whose
  # member has a type from the file's anonymous namespace (coroutine frames among them): a warning
  # about headers that a unity batch trips where no header is.
  add_compile_options(-Wno-subobject-linkage)
endif()

# grimhollow_unity(target): the target's sources compile in batches by folder.
function(grimhollow_unity target)
  if(NOT GRIMHOLLOW_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(dirs)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(dir "${source}" DIRECTORY)
    file(RELATIVE_PATH dir "${CMAKE_SOURCE_DIR}" "${dir}")
    string(MAKE_C_IDENTIFIER "${target}_${dir}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${GRIMHOLLOW_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The debug build's programs are not position independent. Every sanitizer check site keeps a
# record with pointers in it, millions of them in the game's test program; in a position
# independent program the loader relocates each at every start, which made an empty run of a test
# program cost a second of CPU and a gigabyte of memory, times one run for each of the tests.
# Shipped builds keep the toolchain's default.
add_compile_options($<$<CONFIG:Debug>:-fno-pie>)
add_link_options($<$<CONFIG:Debug>:-no-pie>)
