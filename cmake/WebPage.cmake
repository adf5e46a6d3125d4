# The browser build's page: tailhop.html/.js/.wasm and tailhop.data, the
# data package that holds what a phone needs (the text tables, the fonts,
# the sprite manifest and the 1x art, palette-reduced by pngquant to keep
# the first visit small). scripts/web.sh copies the result into build-web/.
set(web_assets ${CMAKE_BINARY_DIR}/web-assets)
set(web_outputs)

find_program(PNGQUANT pngquant REQUIRED)
file(GLOB_RECURSE web_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
foreach(svg ${web_svgs})
    get_filename_component(name ${svg} NAME_WLE)
    set(png ${CMAKE_BINARY_DIR}/assets/art/1x/${name}.png)
    set(out ${web_assets}/art/1x/${name}.png)
    # Quality 70-95: below it pngquant keeps the original rather than band it.
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${web_assets}/art/1x
        COMMAND ${PNGQUANT} --quality=70-95 --speed=3 --strip --force --output ${out} ${png}
                || ${CMAKE_COMMAND} -E copy ${png} ${out}
        DEPENDS ${png}
        VERBATIM)
    list(APPEND web_outputs ${out})
endforeach()

foreach(file art/sprites.json i18n/en.json i18n/de.json i18n/es.json i18n/fr.json)
    add_custom_command(
        OUTPUT ${web_assets}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/assets/${file} ${web_assets}/${file}
        DEPENDS tailhop_data
        VERBATIM)
    list(APPEND web_outputs ${web_assets}/${file})
endforeach()

# A browser has none of the desktop's font packages: the page carries Quicksand.
foreach(font Quicksand-Regular.ttf Quicksand-Bold.ttf)
    find_file(font_${font} ${font} PATHS /usr/share/fonts/truetype/quicksand NO_DEFAULT_PATH REQUIRED)
    add_custom_command(
        OUTPUT ${web_assets}/fonts/${font}
        COMMAND ${CMAKE_COMMAND} -E copy ${font_${font}} ${web_assets}/fonts/${font}
        DEPENDS ${font_${font}}
        VERBATIM)
    list(APPEND web_outputs ${web_assets}/fonts/${font})
endforeach()
add_custom_target(tailhop_web_assets DEPENDS ${web_outputs})
add_dependencies(tailhop tailhop_web_assets)

set_target_properties(tailhop PROPERTIES SUFFIX ".html")
target_link_options(tailhop PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_tailhop_state,_tailhop_object_centre,_tailhop_plan_jump,_tailhop_plan_miss
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # SDL's web audio resumes its context on the first touch (browsers keep
    # audio locked until then) through these runtime helpers; listed in a file
    # because their names start with a dollar sign that make would expand.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    -lidbfs.js
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    --preload-file ${web_assets}@/assets)
set_property(TARGET tailhop APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/shell.html)
