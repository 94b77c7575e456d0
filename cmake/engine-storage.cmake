# Key-value store: SQLite.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(engine PRIVATE PkgConfig::SQLITE3)
