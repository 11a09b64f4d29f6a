# Our own targets build with every warning on and warnings as errors.
function(grimhollow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# Collects a room's sources: every .cpp below the given folders, tests kept apart.
function(grimhollow_collect_sources out_sources out_tests)
  set(sources)
  set(tests)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    foreach(f IN LISTS found)
      if(f MATCHES "_probe\\.cpp$")
        # Compile probes: the tests compile them on their own.
      elseif(f MATCHES "_test\\.cpp$")
        list(APPEND tests "${f}")
      elseif(NOT f MATCHES "/testing/")
        list(APPEND sources "${f}")
      endif()
    endforeach()
  endforeach()
  set(${out_sources} "${sources}" PARENT_SCOPE)
  set(${out_tests} "${tests}" PARENT_SCOPE)
endfunction()
