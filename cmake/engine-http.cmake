# HTTP and HTTPS transfers through libcurl.
pkg_check_modules(ENGINE_CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(engine PRIVATE PkgConfig::ENGINE_CURL)
