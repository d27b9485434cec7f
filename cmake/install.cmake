# The library, its headers, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/mp2vdec)
install(TARGETS mp2vdec EXPORT mp2vdec)
install(DIRECTORY include/ TYPE INCLUDE)
install(EXPORT mp2vdec FILE mp2vdec-config.cmake NAMESPACE mp2vdec:: DESTINATION ${package_folder})
write_basic_package_version_file(mp2vdec-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/mp2vdec-config-version.cmake DESTINATION ${package_folder})

# Relative to its own place, so that it holds for any --prefix.
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_INCLUDEDIR BASE_DIRECTORY ${CMAKE_INSTALL_FULL_LIBDIR}
           OUTPUT_VARIABLE library_to_headers)
configure_file(cmake/mp2vdec.pc.in mp2vdec.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/mp2vdec.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
