# Rasterises every assets/art/**/*.svg into PNGs at two densities:
#   ${CMAKE_BINARY_DIR}/assets/art/1x/<name>.png   (100 px = 1 world unit)
#   ${CMAKE_BINARY_DIR}/assets/art/2x/<name>.png   (twice the pixel size)
# (the manifest is copied by Data.cmake). One custom command per SVG, so a
# parallel build converts them side by side and an edit re-converts one file.

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR
        "rsvg-convert was not found; it turns the SVG art into PNGs at build time. "
        "Install the Debian package librsvg2-bin (scripts/setup.sh does it).")
endif()

set(TAILHOP_ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(TAILHOP_ART_OUTPUT_DIR ${CMAKE_BINARY_DIR}/assets/art)
file(MAKE_DIRECTORY ${TAILHOP_ART_OUTPUT_DIR}/1x ${TAILHOP_ART_OUTPUT_DIR}/2x)

file(GLOB_RECURSE TAILHOP_ART_SVGS CONFIGURE_DEPENDS ${TAILHOP_ART_SOURCE_DIR}/*.svg)
list(SORT TAILHOP_ART_SVGS)

set(TAILHOP_ART_OUTPUTS "")
set(TAILHOP_ART_NAMES "")
foreach(svg ${TAILHOP_ART_SVGS})
    get_filename_component(name ${svg} NAME_WLE)
    # The game looks sprites up by bare name, so a name may live in one folder only.
    if(name IN_LIST TAILHOP_ART_NAMES)
        message(FATAL_ERROR "Two SVG files under assets/art are named ${name}.svg; sprite names must be unique.")
    endif()
    list(APPEND TAILHOP_ART_NAMES ${name})
    set(png1 ${TAILHOP_ART_OUTPUT_DIR}/1x/${name}.png)
    set(png2 ${TAILHOP_ART_OUTPUT_DIR}/2x/${name}.png)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${svg})
    add_custom_command(
        OUTPUT ${png1} ${png2}
        COMMAND ${RSVG_CONVERT} --zoom=1 --format=png --output=${png1} ${svg}
        COMMAND ${RSVG_CONVERT} --zoom=2 --format=png --output=${png2} ${svg}
        DEPENDS ${svg}
        COMMENT "Rasterising ${rel}"
        VERBATIM)
    list(APPEND TAILHOP_ART_OUTPUTS ${png1} ${png2})
endforeach()

add_custom_target(tailhop_art ALL DEPENDS ${TAILHOP_ART_OUTPUTS})
