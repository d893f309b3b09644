# moc, only where it has work, and quicker where it runs.
#
# Every target that runs moc runs it through cmake/moc_wrapper.sh.in, which
# leaves out the compiler's own include folders (see there why) and serves
# moc's output from a cache outside the clone (cmake/moc_cache.py). A target
# none of whose own sources declares a meta-object does not run it at all:
# the scan, the empty moc collection file and its compile cost about a
# second per test program, in every build of a fresh clone.
get_target_property(_zv_moc Qt6::moc IMPORTED_LOCATION)
string(JOIN "\n" ZV_MOC_SKIPPED_INCLUDES ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
set(ZV_MOC "${_zv_moc}")
set(ZV_MOC_CACHE_MODULE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(ZV_MOC_PYCACHE "${CMAKE_BINARY_DIR}/python-cache")
set(ZOLVANI_MOC_WRAPPER "${CMAKE_BINARY_DIR}/moc-without-system-includes")
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc_wrapper.sh.in ${ZOLVANI_MOC_WRAPPER}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    @ONLY)

# Whether moc has work in `target`: a QML module, a generated source (Qt's
# own plug-in classes) or a source that declares a meta-object.
function(zv_target_needs_moc target result)
    get_target_property(uri ${target} QT_QML_MODULE_URI)
    if(uri)
        set(${result} TRUE PARENT_SCOPE)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
        if(NOT EXISTS ${path})
            # Made by the build: only Qt's own generated sources are.
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        # moc also reads the header beside each source file.
        set(candidates)
        if(path MATCHES "\\.(h|hpp|cpp|cxx)$")
            list(APPEND candidates ${path})
        endif()
        if(path MATCHES "\\.(cpp|cxx)$")
            string(REGEX REPLACE "\\.(cpp|cxx)$" ".h" header ${path})
            if(EXISTS ${header})
                list(APPEND candidates ${header})
            endif()
        endif()
        foreach(candidate IN LISTS candidates)
            file(STRINGS ${candidate} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA" LIMIT_COUNT 1)
            if(declares)
                set(${result} TRUE PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

function(zv_use_fast_moc dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(automoc ${target} AUTOMOC)
        if(NOT automoc)
            continue()
        endif()
        zv_target_needs_moc(${target} needed)
        if(needed)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZOLVANI_MOC_WRAPPER})
        else()
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        zv_use_fast_moc(${subdir})
    endforeach()
endfunction()

if(ZOLVANI_BUILD_TESTS)
    add_test(NAME moc_cache_tests
        COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/moc_cache_test.py ${ZV_MOC})
    set_tests_properties(moc_cache_tests PROPERTIES TIMEOUT 300)
endif()
