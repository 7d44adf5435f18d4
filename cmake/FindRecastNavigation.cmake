# librecast-dev has neither a CMake nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS RECAST_INCLUDE_DIR RECAST_LIBRARY DETOUR_LIBRARY)
if(RecastNavigation_FOUND AND NOT TARGET RecastNavigation::RecastNavigation)
  add_library(RecastNavigation::RecastNavigation INTERFACE IMPORTED)
  set(_rn_libs "${DETOUR_LIBRARY};${RECAST_LIBRARY}")
  if(DETOUR_CROWD_LIBRARY)
    list(PREPEND _rn_libs "${DETOUR_CROWD_LIBRARY}")
  endif()
  set_target_properties(RecastNavigation::RecastNavigation PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${_rn_libs}")
endif()
