# Compiler cache: a clone in another folder still hits when CCACHE_BASEDIR is
# the clone root and CCACHE_NOHASHDIR is set (the build scripts set both).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
