# Copies resources/ beside the binaries as the SDK's bundle, KandorellSDK.bundle, with the
# identifier file that lets Bundle::withIdentifier(KD_SDK_BUNDLE_IDENTIFIER) find it.

set(KD_SDK_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bin/KandorellSDK.bundle)
set(kd_bundle_stage ${CMAKE_BINARY_DIR}/sdk-bundle)
file(GLOB_RECURSE kd_resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
file(CONFIGURE OUTPUT ${kd_bundle_stage}/bundle.id CONTENT "${KD_SDK_BUNDLE_IDENTIFIER}\n")

add_custom_command(
  OUTPUT ${kd_bundle_stage}/copied.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KD_SDK_BUNDLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${KD_SDK_BUNDLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${kd_bundle_stage}/bundle.id ${KD_SDK_BUNDLE_DIR}/bundle.id
  COMMAND ${CMAKE_COMMAND} -E touch ${kd_bundle_stage}/copied.stamp
  DEPENDS ${kd_resource_files} ${kd_bundle_stage}/bundle.id
  COMMENT "Copying the SDK bundle to ${KD_SDK_BUNDLE_DIR}"
  VERBATIM)
add_custom_target(kandorell_sdk_bundle ALL DEPENDS ${kd_bundle_stage}/copied.stamp)
