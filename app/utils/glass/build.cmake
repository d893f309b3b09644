# QML type registration includes registered headers by file name alone.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
