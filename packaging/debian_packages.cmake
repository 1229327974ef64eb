# The Debian packages, one per install component, with their dependencies computed from the
# shared libraries the programs load (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantora developers")
set(CPACK_PACKAGE_CONTACT "The Vantora developers <vantora@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VANTORA_MAKER_PAGE})
# Installed where a distribution's packages go, whatever prefix the build tree was given.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_COMPONENTS_ALL)
if(TARGET vantora)
  list(APPEND CPACK_COMPONENTS_ALL vantora)
  set(CPACK_DEBIAN_VANTORA_PACKAGE_NAME vantora)
  set(CPACK_DEBIAN_VANTORA_PACKAGE_SECTION utils)
  set(CPACK_COMPONENT_VANTORA_DESCRIPTION
      "memory and cache benchmark with a desktop window
Vantora measures how fast one core writes and reads blocks from 1 KB to
32 MB, from the level-1 cache to main memory, with integer, x87, MMX and SSE
instructions, and runs the Copy, Scale, Add and Triad memory tests. It shows
every figure with its change against the last run or a stored Full Test, the
processor, its caches and the memory modules, and keeps the results in INI
files.

The benchmark engine and the companion programs (system summary, cache and
memory monitors) are carried inside the program.")
endif()
if(TARGET vantora_bench)
  list(APPEND CPACK_COMPONENTS_ALL vantora_bench)
  set(CPACK_DEBIAN_VANTORA_BENCH_PACKAGE_NAME vantora-bench)
  set(CPACK_COMPONENT_VANTORA_BENCH_DESCRIPTION
      "console cache and memory benchmark for current processors
vantora-bench measures reads, writes, copies and non-temporal writes with
64-bit integer, SSE, AVX2 and AVX-512 registers on one core or all cores, the
latency of dependent loads, and how much every figure varies, as a table, CSV
or JSON. vantora-plot draws its runs as charts (PNG or SVG).")
endif()
if(TARGET vantora-results)
  list(APPEND CPACK_COMPONENTS_ALL vantora_results)
  set(CPACK_DEBIAN_VANTORA_RESULTS_PACKAGE_NAME vantora-results)
  set(CPACK_DEBIAN_VANTORA_RESULTS_PACKAGE_SECTION net)
  # Qt loads its database drivers as plugins, which the computed dependencies do not see: SQLite
  # is the default database, PostgreSQL a choice.
  set(CPACK_DEBIAN_VANTORA_RESULTS_PACKAGE_DEPENDS libqt6sql6-sqlite)
  set(CPACK_DEBIAN_VANTORA_RESULTS_PACKAGE_SUGGESTS libqt6sql6-psql)
  set(CPACK_COMPONENT_VANTORA_RESULTS_DESCRIPTION
      "results service for the Vantora memory benchmark
vantora-results receives the Full Tests of the desktop program and the runs
of vantora-bench, keeps them in SQLite or PostgreSQL, and serves rankings as
web pages and a JSON API. It comes with a hardened systemd unit.")
endif()

include(CPack)
