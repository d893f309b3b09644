# Qt's QML module commands copy each QML file into the build folder while
# CMake configures, each copy through a `cmake -E copy_if_different` process
# of its own: 345 processes, about 12 of the 15 seconds a fresh configure
# took on two cores, and growing with every screen.
#
# Inside zv_qml_module_copies_in_process() that one call is done inside
# CMake with the same effect (the file is written only when it differs);
# every other call, and every call outside it, goes to CMake's own command
# unchanged. A macro, so that the variables a call names are set in its
# caller's scope, as the command itself does.
macro(execute_process)
    if(ZV_QML_COPIES_IN_PROCESS AND "${ARGC}" EQUAL 6 AND "${ARGV0}" STREQUAL "COMMAND"
       AND "${ARGV1}" STREQUAL "${CMAKE_COMMAND}" AND "${ARGV2}" STREQUAL "-E"
       AND "${ARGV3}" STREQUAL "copy_if_different")
        file(COPY_FILE "${ARGV4}" "${ARGV5}" ONLY_IF_DIFFERENT)
    else()
        _execute_process(${ARGV})
    endif()
endmacro()

# Runs qt_add_qml_module with the given arguments, its copies in process.
macro(zv_add_qml_module)
    set(ZV_QML_COPIES_IN_PROCESS ON)
    qt_add_qml_module(${ARGV})
    unset(ZV_QML_COPIES_IN_PROCESS)
endmacro()
