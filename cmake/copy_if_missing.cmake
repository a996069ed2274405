# Copies each file of SRC into DST unless DST already has it: the staged etc/
# holds the player's own settings and best times, which a rebuild must never
# overwrite.
file(MAKE_DIRECTORY "${DST}")
file(GLOB files "${SRC}/*")
foreach(f ${files})
  get_filename_component(n "${f}" NAME)
  if(NOT EXISTS "${DST}/${n}")
    file(COPY "${f}" DESTINATION "${DST}")
  endif()
endforeach()
