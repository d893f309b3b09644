# The generated QML type registrations include this folder's headers by file name.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
