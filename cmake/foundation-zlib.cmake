# zlib: compression of the stored record blobs.
find_package(ZLIB REQUIRED)
target_link_libraries(foundation PRIVATE ZLIB::ZLIB)
