# Links with lld when it is installed (scripts/install-deps installs it): about thirty programs
# link the whole static game with its debug info, and GNU ld does each in one thread. Without lld
# the default linker links, slower but the same. -DSLOWMO_LINKER=default keeps the default.
set(SLOWMO_LINKER "lld" CACHE STRING "Linker for the programs: lld, or default")
if(SLOWMO_LINKER STREQUAL "lld")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" SLOWMO_HAVE_LLD)
  if(SLOWMO_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld not found: linking with the default linker (scripts/install-deps installs lld)")
  endif()
endif()
