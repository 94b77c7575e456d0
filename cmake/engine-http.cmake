# HTTP and HTTPS transfers through libcurl. The library is loaded by the HTTP
# worker before its first transfer (engine/src/platform/SharedLibrary.h), so
# only its headers are part of the build; the name is the one its package installs.
pkg_check_modules(ENGINE_CURL REQUIRED libcurl)
target_include_directories(engine PRIVATE ${ENGINE_CURL_INCLUDE_DIRS})
target_link_libraries(engine PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(engine PRIVATE BILLIARDS_CURL_LIBRARY="libcurl.so.4")
