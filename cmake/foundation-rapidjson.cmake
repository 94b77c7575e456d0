# RapidJSON (header only): the text table and the stored records' JSON.
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
target_link_libraries(foundation PUBLIC PkgConfig::RAPIDJSON)
