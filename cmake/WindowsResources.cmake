# Windows resources of a program: the application manifest, the icon and the
# version information, compiled from one resource script per program.
#
#   tallyscope_windows_resources(<target> DESCRIPTION <text>)
#
# DESCRIPTION is the file description that Explorer shows. The icon is
# resource 1 of type ICON (LoadIconW(instance, MAKEINTRESOURCEW(1))); the
# manifest asks for the common controls' visual styles, per-monitor DPI
# awareness and UTF-8 as the ANSI code page (cmake/windows/app.manifest.in).
include_guard(GLOBAL)

set(_tallyscope_windows_dir ${CMAKE_CURRENT_LIST_DIR}/windows)

# The icon, drawn from the SVG in the sizes Windows asks for at 100 % to 200 %
# (16 to 64) and for large views (256), and packed into one .ico file.
set(TALLYSCOPE_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows-icon/tallyscope.ico)
function(_tallyscope_windows_icon)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(svg ${PROJECT_SOURCE_DIR}/data/tallyscope.svg)
  set(folder ${PROJECT_BINARY_DIR}/windows-icon)
  set(pngs)
  set(commands)
  foreach(size 16 20 24 32 40 48 64 256)
    set(png ${folder}/tallyscope-${size}.png)
    list(APPEND pngs ${png})
    list(APPEND commands COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg})
  endforeach()
  add_custom_command(OUTPUT ${TALLYSCOPE_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    COMMAND sh ${_tallyscope_windows_dir}/pack-icon.sh ${TALLYSCOPE_WINDOWS_ICON} ${pngs}
    DEPENDS ${svg} ${_tallyscope_windows_dir}/pack-icon.sh
    COMMENT "Drawing the Windows icon"
    VERBATIM)
  add_custom_target(tallyscope_windows_icon DEPENDS ${TALLYSCOPE_WINDOWS_ICON})
endfunction()
_tallyscope_windows_icon()

function(tallyscope_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
  if(NOT arg_DESCRIPTION)
    message(FATAL_ERROR "tallyscope_windows_resources(${target}): DESCRIPTION is missing")
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(TALLYSCOPE_RESOURCE_NAME ${name})
  set(TALLYSCOPE_RESOURCE_FILE ${name}${CMAKE_EXECUTABLE_SUFFIX})
  set(TALLYSCOPE_RESOURCE_DESCRIPTION ${arg_DESCRIPTION})
  set(TALLYSCOPE_RESOURCE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE "." "," TALLYSCOPE_RESOURCE_VERSION_COMMAS ${TALLYSCOPE_RESOURCE_VERSION})
  # The copyright line of the licence, so that both always say the same.
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE TALLYSCOPE_RESOURCE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  set(TALLYSCOPE_RESOURCE_ICON ${TALLYSCOPE_WINDOWS_ICON})

  set(folder ${PROJECT_BINARY_DIR}/windows-resources/${target})
  set(TALLYSCOPE_RESOURCE_MANIFEST ${folder}/${name}.exe.manifest)
  configure_file(${_tallyscope_windows_dir}/app.manifest.in ${TALLYSCOPE_RESOURCE_MANIFEST} @ONLY)
  set(script ${folder}/${name}.rc)
  configure_file(${_tallyscope_windows_dir}/resources.rc.in ${script} @ONLY)

  target_sources(${target} PRIVATE ${script})
  # windres reports no dependencies: the script is compiled again when the
  # icon or the manifest changes.
  set_source_files_properties(${script} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${TALLYSCOPE_WINDOWS_ICON};${TALLYSCOPE_RESOURCE_MANIFEST}")
  add_dependencies(${target} tallyscope_windows_icon)
endfunction()
