# Installs the executable and the model as a CMake package:
#   find_package(nuvrel_null_fluid) + target_link_libraries(app PRIVATE nuvrel_null_fluid::model)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(nuvrel_null_fluid_model PROPERTIES EXPORT_NAME model)
install(TARGETS nuvrel_null_fluid_model EXPORT nuvrel_null_fluid_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY src/model/include/nuvrel_null_fluid DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS nuvrel_null_fluid_checks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(nuvrel_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/nuvrel_null_fluid)
install(EXPORT nuvrel_null_fluid_targets NAMESPACE nuvrel_null_fluid::
  FILE nuvrel_null_fluidTargets.cmake DESTINATION ${nuvrel_package_dir})
configure_package_config_file(cmake/nuvrel_null_fluidConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/nuvrel_null_fluidConfig.cmake INSTALL_DESTINATION ${nuvrel_package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/nuvrel_null_fluidConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/nuvrel_null_fluidConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/nuvrel_null_fluidConfigVersion.cmake DESTINATION ${nuvrel_package_dir})
