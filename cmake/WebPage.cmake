# The browser build's page: tailhop.html/.js/.wasm and three downloads:
# tailhop.data, the package every phone loads (the text tables, the fonts,
# the sprite manifest), and art-1x.data and art-2x.data, the art at each
# density, palette-reduced by pngquant to keep the first visit small. The page
# loads the one art package its screen needs (web/pre.js). scripts/web.sh
# copies the result into build-web/.
set(web_assets ${CMAKE_BINARY_DIR}/web-assets)
set(web_outputs)
# Older builds kept the art in the common package.
file(REMOVE_RECURSE ${web_assets}/art/1x)

find_program(PNGQUANT pngquant REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB_RECURSE web_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
foreach(density 1x 2x)
    set(art_dir ${CMAKE_BINARY_DIR}/web-art-${density})
    set(art_pngs)
    foreach(svg ${web_svgs})
        get_filename_component(name ${svg} NAME_WLE)
        set(png ${CMAKE_BINARY_DIR}/assets/art/${density}/${name}.png)
        set(out ${art_dir}/art/${density}/${name}.png)
        # Quality 70-95: below it pngquant keeps the original rather than band it.
        add_custom_command(
            OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}/art/${density}
            COMMAND ${PNGQUANT} --quality=70-95 --speed=3 --strip --force --output ${out} ${png}
                    || ${CMAKE_COMMAND} -E copy ${png} ${out}
            DEPENDS ${png}
            VERBATIM)
        list(APPEND art_pngs ${out})
    endforeach()
    set(package ${CMAKE_BINARY_DIR}/art-${density}.data)
    add_custom_command(
        OUTPUT ${package}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/pack_files.py ${package} ${art_dir}
        DEPENDS ${art_pngs} ${CMAKE_SOURCE_DIR}/web/pack_files.py
        VERBATIM)
    list(APPEND web_outputs ${package})
endforeach()

# Every text table the game ships.
file(GLOB web_tables RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/i18n/*.json)
foreach(file art/sprites.json ${web_tables})
    add_custom_command(
        OUTPUT ${web_assets}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/assets/${file} ${web_assets}/${file}
        DEPENDS tailhop_data ${CMAKE_BINARY_DIR}/assets/${file}
        VERBATIM)
    list(APPEND web_outputs ${web_assets}/${file})
    list(APPEND web_base_files ${web_assets}/${file})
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
    list(APPEND web_base_files ${web_assets}/fonts/${font})
endforeach()
add_custom_target(tailhop_web_assets DEPENDS ${web_outputs})
add_dependencies(tailhop tailhop_web_assets)

set_target_properties(tailhop PROPERTIES SUFFIX ".html")
target_link_options(tailhop PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_tailhop_state,_tailhop_object_centre,_tailhop_plan_jump,_tailhop_plan_miss,_tailhop_text
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # SDL's web audio resumes its context on the first touch (browsers keep
    # audio locked until then) through these runtime helpers; listed in a file
    # because their names start with a dollar sign that make would expand.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    -lidbfs.js
    --js-library ${CMAKE_SOURCE_DIR}/web/library.js
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    --preload-file ${web_assets}@/assets)
# tailhop.data is written at the link: a changed table or font links again.
set_property(TARGET tailhop APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/shell.html
    ${CMAKE_SOURCE_DIR}/web/library.js ${web_base_files})
