# Build-time step (cmake -P): makes DESTINATION a fresh copy of every file below SOURCE, flat, as
# an application's resources are, and writes the bundle's identifier file.
file(REMOVE_RECURSE ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  if(EXISTS ${DESTINATION}/${name})
    message(FATAL_ERROR "Two resources are named ${name}; bundle resources are found by name")
  endif()
  file(COPY ${SOURCE}/${file} DESTINATION ${DESTINATION})
endforeach()
file(WRITE ${DESTINATION}/bundle.id "${IDENTIFIER}\n")
