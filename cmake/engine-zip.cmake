# gzip inflation for downloaded archives.
pkg_check_modules(ENGINE_ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(engine PRIVATE PkgConfig::ENGINE_ZLIB)
