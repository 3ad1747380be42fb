# Finds FLTK 1.3 by its header and its library alone. The toolkit's own CMake
# files (and CMake's FindFLTK) also insist on the fluid program and the OpenGL
# headers, neither of which this project uses.
#
# Defines the imported target FLTK::FLTK.

find_path(FLTK_INCLUDE_DIR FL/Fl.H)
find_library(FLTK_LIBRARY fltk)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(FLTK REQUIRED_VARS FLTK_LIBRARY FLTK_INCLUDE_DIR)

if(FLTK_FOUND AND NOT TARGET FLTK::FLTK)
  add_library(FLTK::FLTK UNKNOWN IMPORTED)
  set_target_properties(FLTK::FLTK PROPERTIES
    IMPORTED_LOCATION ${FLTK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${FLTK_INCLUDE_DIR})
endif()
mark_as_advanced(FLTK_INCLUDE_DIR FLTK_LIBRARY)
