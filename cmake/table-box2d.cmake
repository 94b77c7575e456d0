# Box2D 2.4 (Debian's libbox2d-dev): the table's physics world.
find_package(box2d REQUIRED)
target_link_libraries(table PUBLIC box2d::box2d)
