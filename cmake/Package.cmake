# The installed SDK: one shared library holding the SDK and the platform it runs on, its public
# headers under include/kandorell/, the resource bundle and the CMake package Kandorell, whose
# target Kandorell::Kandorell a host links:
#   find_package(Kandorell REQUIRED)
#   target_link_libraries(app PRIVATE Kandorell::Kandorell)

include(CMakePackageConfigHelpers)

# kd_header_closure(<out> <header>...): the headers given (paths from the source root) and every
# header of this repository that they include, directly or not.
function(kd_header_closure out)
  set(closure)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${header})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Every object of the SDK's static libraries goes into the shared one, so that FlowClasses.cpp,
# which nothing calls, registers the storyboards' classes whenever the library loads. The static
# libraries themselves add no object more; they bring the libraries that they link.
get_property(kd_sdk_libraries GLOBAL PROPERTY KD_SDK_LIBRARIES)
add_library(kandorell SHARED)
foreach(library ${kd_sdk_libraries})
  target_sources(kandorell PRIVATE $<TARGET_OBJECTS:${library}>)
endforeach()
find_package(Threads REQUIRED)
target_link_libraries(kandorell PRIVATE ${kd_sdk_libraries} INTERFACE Threads::Threads)
target_include_directories(kandorell INTERFACE
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kandorell>)
set_target_properties(kandorell PROPERTIES EXPORT_NAME Kandorell VERSION ${PROJECT_VERSION}
                      SOVERSION ${PROJECT_VERSION_MAJOR})

# The public API, and what a host needs beside it to put the flow on a screen: the shells, the
# main run loop, the controller that hosts a declarative view, a button and a label for its own
# screen, the console.
get_property(kd_public_headers GLOBAL PROPERTY KD_PUBLIC_HEADERS)
kd_header_closure(kd_installed_headers ${kd_public_headers}
  platform/shell/DesktopShell.h platform/shell/HeadlessShell.h platform/dispatch/RunLoop.h
  platform/declarative/HostingController.h platform/ui/Button.h platform/ui/Label.h
  platform/foundation/Console.h platform/foundation/TextFile.h)
foreach(header ${kd_installed_headers})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kandorell/${folder})
endforeach()
foreach(header ${kd_public_headers})
  get_filename_component(name ${header} NAME)
  install(FILES ${PROJECT_BINARY_DIR}/include/kandorell/${name}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kandorell)
endforeach()

install(TARGETS kandorell EXPORT KandorellTargets)
install(DIRECTORY ${KD_SDK_BUNDLE_DIR} DESTINATION ${KD_INSTALLED_BUNDLES_DIR})

set(kd_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Kandorell)
install(EXPORT KandorellTargets NAMESPACE Kandorell:: DESTINATION ${kd_package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KandorellConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KandorellConfig.cmake INSTALL_DESTINATION ${kd_package_dir})
# Before 1.0 a minor version may change the API.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KandorellConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KandorellConfig.cmake
        ${PROJECT_BINARY_DIR}/KandorellConfigVersion.cmake DESTINATION ${kd_package_dir})
