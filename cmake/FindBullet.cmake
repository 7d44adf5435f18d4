# Debian's Bullet ships a config file without targets; make one imported target of our own.
find_path(BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet)
find_library(BULLET_DYNAMICS_LIBRARY BulletDynamics)
find_library(BULLET_COLLISION_LIBRARY BulletCollision)
find_library(BULLET_LINEARMATH_LIBRARY LinearMath)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Bullet REQUIRED_VARS BULLET_INCLUDE_DIR BULLET_DYNAMICS_LIBRARY
                                  BULLET_COLLISION_LIBRARY BULLET_LINEARMATH_LIBRARY)
if(Bullet_FOUND AND NOT TARGET Bullet::Bullet)
  add_library(Bullet::Bullet INTERFACE IMPORTED)
  set_target_properties(Bullet::Bullet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${BULLET_DYNAMICS_LIBRARY};${BULLET_COLLISION_LIBRARY};${BULLET_LINEARMATH_LIBRARY}")
endif()
