# A host builds against the installed SDK alone and starts its flow. A release build runs it too:
# what it installs is what hosts take up.
add_test(NAME examples.host-app.BuildsAgainstTheInstalledSdkAndStartsTheFlow
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR}
          -DSOURCE=${PROJECT_SOURCE_DIR}/examples/host-app
          -DWORK=${PROJECT_BINARY_DIR}/tests/examples/installed-sdk
          -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/greeting.script
          -DGENERATOR=${CMAKE_GENERATOR} -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
          -DCXX_COMPILER=${CMAKE_CXX_COMPILER} -DCXX_FLAGS=${CMAKE_CXX_FLAGS}
          -DEXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}
          -P ${CMAKE_CURRENT_LIST_DIR}/InstalledSdk.cmake)
set_tests_properties(examples.host-app.BuildsAgainstTheInstalledSdkAndStartsTheFlow
  PROPERTIES TIMEOUT 600 ENVIRONMENT OMP_THREAD_LIMIT=1)
