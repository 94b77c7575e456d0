# Sound through SDL2_mixer (the recording backend needs nothing). The library
# is loaded on first use (engine/src/platform/SharedLibrary.h), so only its
# headers are part of the build; the name is the one its package installs.
pkg_check_modules(ENGINE_SDL2_AUDIO REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ENGINE_SDL2_MIXER REQUIRED SDL2_mixer)
target_include_directories(engine PRIVATE ${ENGINE_SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(engine PRIVATE PkgConfig::ENGINE_SDL2_AUDIO ${CMAKE_DL_LIBS})
target_compile_definitions(engine PRIVATE BILLIARDS_SDL2_MIXER_LIBRARY="libSDL2_mixer-2.0.so.0")
