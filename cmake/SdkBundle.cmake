# Copies resources/ beside the binaries as the SDK's bundle, KandorellSDK.bundle, with the
# identifier file that lets Bundle::withIdentifier(KD_SDK_BUNDLE_IDENTIFIER) find it. Files in
# sub-folders (the fonts) land at the bundle's top level, where lookups by name find them.

set(KD_SDK_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bin/KandorellSDK.bundle)
set(kd_bundle_stamp ${CMAKE_BINARY_DIR}/sdk-bundle.stamp)
file(GLOB_RECURSE kd_resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)

add_custom_command(
  OUTPUT ${kd_bundle_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/resources
          -DDESTINATION=${KD_SDK_BUNDLE_DIR} -DIDENTIFIER=${KD_SDK_BUNDLE_IDENTIFIER}
          -P ${PROJECT_SOURCE_DIR}/cmake/CopySdkBundle.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${kd_bundle_stamp}
  DEPENDS ${kd_resource_files} ${PROJECT_SOURCE_DIR}/cmake/CopySdkBundle.cmake
  COMMENT "Copying the SDK bundle to ${KD_SDK_BUNDLE_DIR}"
  VERBATIM)
add_custom_target(kandorell_sdk_bundle ALL DEPENDS ${kd_bundle_stamp})

# Installed, the bundle lies in the SDK's data folder, which the SDK finds from its library's.
set(KD_INSTALLED_BUNDLES_DIR ${CMAKE_INSTALL_DATADIR}/kandorell)
file(RELATIVE_PATH KD_BUNDLES_FROM_LIBRARY ${CMAKE_INSTALL_FULL_LIBDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/kandorell)
