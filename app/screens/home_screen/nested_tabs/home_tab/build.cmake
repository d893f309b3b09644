# The banner card's program: its picture with the stage's darkening in one pass.
qt_add_shaders(App "home_tab_shaders"
    PREFIX "/shaders"
    BASE ${CMAKE_CURRENT_LIST_DIR}
    FILES ${CMAKE_CURRENT_LIST_DIR}/banner_shade.frag)
