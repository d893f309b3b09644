# cmake -DLIST=<file> -P copy_changed.cmake: the list holds a source and its
# copy on alternate lines; each copy that differs from its source is
# written, the others are left as they are (with their times).
file(STRINGS "${LIST}" paths)
set(source)
foreach(path IN LISTS paths)
    if(source)
        file(COPY_FILE "${source}" "${path}" ONLY_IF_DIFFERENT)
        set(source)
    else()
        set(source "${path}")
    endif()
endforeach()
