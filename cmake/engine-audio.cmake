# Sound through SDL2_mixer (the recording backend needs nothing).
pkg_check_modules(ENGINE_SDL2_AUDIO REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ENGINE_SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(engine PRIVATE PkgConfig::ENGINE_SDL2_MIXER PkgConfig::ENGINE_SDL2_AUDIO)
