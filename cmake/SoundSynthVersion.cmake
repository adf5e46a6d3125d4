# The sound bank is kept in the user's cache between runs; the copy is only
# good for the code that made it. Its version is a hash of the synthesiser's
# sources (and the compiler that built them), so any change to how a sound is
# made invalidates the kept copies by itself. CMake re-runs when one of the
# files changes.
file(GLOB TAILHOP_SYNTH_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/game/audio/synth/*
    ${CMAKE_SOURCE_DIR}/src/game/audio/SoundBankSynth.*)
list(SORT TAILHOP_SYNTH_SOURCES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAILHOP_SYNTH_SOURCES})
set(synth_text "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_BUILD_TYPE}")
foreach(source ${TAILHOP_SYNTH_SOURCES})
    file(SHA256 ${source} source_hash)
    string(APPEND synth_text " ${source_hash}")
endforeach()
string(SHA256 synth_hash "${synth_text}")
string(SUBSTRING ${synth_hash} 0 16 TAILHOP_SOUND_SYNTH_VERSION)
configure_file(${CMAKE_SOURCE_DIR}/cmake/SoundSynthVersion.h.in
    ${CMAKE_BINARY_DIR}/generated/game/audio/SoundSynthVersion.h @ONLY)
target_include_directories(tailhop_game PRIVATE ${CMAKE_BINARY_DIR}/generated)
