# Test step (cmake -P): installs the SDK built in BUILD into a fresh prefix under WORK, builds a
# copy of the host app (SOURCE) on its own against it, installs that too and runs the installed
# app headless with SCRIPT, from a folder that holds nothing of the SDK's build or sources.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK}/host-app)

function(step what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
endfunction()

step("Installing the SDK" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/sdk)
step("Configuring the host app" ${CMAKE_COMMAND} -S ${WORK}/host-app -B ${WORK}/host-build
     -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
     -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}
     -DCMAKE_PREFIX_PATH=${WORK}/sdk)
step("Building the host app" ${CMAKE_COMMAND} --build ${WORK}/host-build -j 4)
step("Installing the host app" ${CMAKE_COMMAND} --install ${WORK}/host-build --prefix ${WORK}/app)
step("Running the host app" ${WORK}/app/bin/host-app --headless --script ${SCRIPT}
     --snapshots ${WORK}/screens)
foreach(screen greeting selection)
  if(NOT EXISTS ${WORK}/screens/${screen}.png)
    message(FATAL_ERROR "The host app wrote no picture of the ${screen} screen")
  endif()
endforeach()
