# The desktop's fragment shaders rewritten for WebGL 2: the same source under
# GLSL ES 3.00's version line, with the float precision ES wants stated.
file(GLOB files "${SRC}/*.fs")
foreach(f ${files})
  file(READ "${f}" text)
  string(FIND "${text}" "#version 330\n" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${f} does not start with #version 330")
  endif()
  string(SUBSTRING "${text}" 13 -1 rest)
  get_filename_component(name "${f}" NAME)
  file(WRITE "${DST}/${name}" "#version 300 es\nprecision highp float;\n${rest}")
endforeach()
