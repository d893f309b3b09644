# Qt's QML module commands copy each QML file into the build folder while
# CMake configures, each copy through a `cmake -E copy_if_different` process
# of its own: 345 processes, about 12 of the 15 seconds a fresh configure
# took on two cores, and growing with every screen. They also add a build
# rule per file that copies it again through a `cmake -E copy` process: each
# of them runs once in a fresh build folder, whose log knows none of them
# (fifteen seconds of processor time for seven hundred files).
#
# Inside zv_add_qml_module() the configure-time copy is done
# inside CMake with the same effect (the file is written only when it
# differs), and the build rules become one rule that copies every file that
# differs in one process (cmake/copy_changed.cmake). The other outputs keep
# their times, so a changed QML file still rebuilds only what reads it.
# Every other call, and every call outside it, goes to CMake's own command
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

# Qt's copy rule is `OUTPUT <copy> COMMAND cmake -E copy <file> <copy>
# DEPENDS <file> WORKING_DIRECTORY <folder> VERBATIM`; only that form is
# taken. A function (add_custom_command sets no variables), so that each
# argument reaches CMake's command as it was given, semicolons and empty
# ones included.
function(add_custom_command)
    if(ZV_QML_COPIES_IN_PROCESS AND ARGC EQUAL 13 AND "${ARGV0}" STREQUAL "OUTPUT"
       AND "${ARGV2}" STREQUAL "COMMAND" AND "${ARGV3}" STREQUAL "${CMAKE_COMMAND}"
       AND "${ARGV4}" STREQUAL "-E" AND "${ARGV5}" STREQUAL "copy" AND "${ARGV7}" STREQUAL "${ARGV1}"
       AND "${ARGV8}" STREQUAL "DEPENDS" AND "${ARGV9}" STREQUAL "${ARGV6}"
       AND "${ARGV10}" STREQUAL "WORKING_DIRECTORY" AND "${ARGV12}" STREQUAL "VERBATIM")
        set_property(GLOBAL APPEND PROPERTY ZV_QML_BUILD_COPIES "${ARGV6}" "${ARGV1}")
        return()
    endif()
    set(arguments)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        string(APPEND arguments " [==[${ARGV${i}}]==]")
    endforeach()
    cmake_language(EVAL CODE "_add_custom_command(${arguments})")
endfunction()

# Runs qt_add_qml_module with the given arguments, its copies in process.
macro(zv_add_qml_module)
    set(ZV_QML_COPIES_IN_PROCESS ON)
    qt_add_qml_module(${ARGV})
    unset(ZV_QML_COPIES_IN_PROCESS)
    get_property(zv_qml_copies GLOBAL PROPERTY ZV_QML_BUILD_COPIES)
    set_property(GLOBAL PROPERTY ZV_QML_BUILD_COPIES)
    if(zv_qml_copies)
        set(zv_qml_copy_sources)
        set(zv_qml_copy_outputs)
        set(zv_qml_copy_list)
        set(zv_qml_copy_sources_next FALSE)
        foreach(zv_qml_path IN LISTS zv_qml_copies)
            if(zv_qml_copy_sources_next)
                list(APPEND zv_qml_copy_outputs ${zv_qml_path})
                set(zv_qml_copy_sources_next FALSE)
            else()
                list(APPEND zv_qml_copy_sources ${zv_qml_path})
                set(zv_qml_copy_sources_next TRUE)
            endif()
            string(APPEND zv_qml_copy_list "${zv_qml_path}\n")
        endforeach()
        set(zv_qml_target ${ARGV0})
        # Rewritten only when the list changes, so a configure alone does
        # not run the copies again.
        set(zv_qml_copy_file ${CMAKE_CURRENT_BINARY_DIR}/${zv_qml_target}_qml_copies.txt)
        file(WRITE ${zv_qml_copy_file}.new "${zv_qml_copy_list}")
        file(COPY_FILE ${zv_qml_copy_file}.new ${zv_qml_copy_file} ONLY_IF_DIFFERENT)
        file(REMOVE ${zv_qml_copy_file}.new)
        _add_custom_command(OUTPUT ${zv_qml_copy_outputs}
            COMMAND ${CMAKE_COMMAND} -DLIST=${zv_qml_copy_file} -P ${ZV_QML_COPY_SCRIPT}
            DEPENDS ${zv_qml_copy_sources} ${zv_qml_copy_file} ${ZV_QML_COPY_SCRIPT}
            COMMENT "Copying the QML files of ${zv_qml_target} that changed"
            VERBATIM)
    endif()
endmacro()
set(ZV_QML_COPY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/copy_changed.cmake)
