# Every target that runs moc runs it through cmake/moc_wrapper.sh.in, which
# leaves out the compiler's own include folders (see there why).
get_target_property(_zv_moc Qt6::moc IMPORTED_LOCATION)
string(JOIN "\n" ZV_MOC_SKIPPED_INCLUDES ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
set(ZV_MOC "${_zv_moc}")
set(ZOLVANI_MOC_WRAPPER "${CMAKE_BINARY_DIR}/moc-without-system-includes")
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc_wrapper.sh.in ${ZOLVANI_MOC_WRAPPER}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    @ONLY)

function(zv_use_fast_moc dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZOLVANI_MOC_WRAPPER})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        zv_use_fast_moc(${subdir})
    endforeach()
endfunction()
