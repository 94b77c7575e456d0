# RapidJSON (header only): sprite-sheet lists, layouts and particle descriptions.
pkg_check_modules(ENGINE_RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
target_link_libraries(engine PRIVATE PkgConfig::ENGINE_RAPIDJSON)
