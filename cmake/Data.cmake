# The build tree holds the game's data in the layout an installed copy has,
# so the binary finds it next to itself (build/assets/...):
#   ${CMAKE_BINARY_DIR}/assets/i18n/<lang>.json   copied from assets/i18n
#   ${CMAKE_BINARY_DIR}/assets/art/sprites.json   copied (the manifest)
#   ${CMAKE_BINARY_DIR}/assets/art/{1x,2x}/*.png  rasterised by Art.cmake
file(GLOB TAILHOP_I18N_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/i18n/*.json)
set(TAILHOP_DATA_OUTPUTS)
foreach(table ${TAILHOP_I18N_TABLES})
    get_filename_component(name ${table} NAME)
    set(out ${CMAKE_BINARY_DIR}/assets/i18n/${name})
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${table} ${out}
        DEPENDS ${table}
        VERBATIM)
    list(APPEND TAILHOP_DATA_OUTPUTS ${out})
endforeach()
set(manifest ${CMAKE_BINARY_DIR}/assets/art/sprites.json)
add_custom_command(
    OUTPUT ${manifest}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/art/sprites.json ${manifest}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/sprites.json
    VERBATIM)
list(APPEND TAILHOP_DATA_OUTPUTS ${manifest})
add_custom_target(tailhop_data ALL DEPENDS ${TAILHOP_DATA_OUTPUTS})
