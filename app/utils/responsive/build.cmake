# The QML type registration includes the headers of QML_ELEMENT types by file name.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
