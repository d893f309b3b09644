# Qt 6.4's QML type registration includes the headers of QML_ELEMENT classes
# by file name only.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../images
                                       ${CMAKE_CURRENT_LIST_DIR}/../math)
