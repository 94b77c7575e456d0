# Drawing: GLES2 through EGL (headless) or an SDL2 window, PNG images, FreeType glyphs.
pkg_check_modules(ENGINE_DRAW REQUIRED IMPORTED_TARGET sdl2 egl glesv2 libpng freetype2)
target_link_libraries(engine PRIVATE PkgConfig::ENGINE_DRAW)
target_compile_definitions(engine PRIVATE BILLIARDS_SYSTEM_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
