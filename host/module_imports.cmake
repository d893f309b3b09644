# Writes a dynamic list of the symbols the given modules leave undefined.
# Linked with it, the program exports those of them it defines (what the
# modules use of the App library) and nothing else; the rest (Qt, the C
# library) the linker ignores, as the program does not define them.
#   cmake -DNM=<nm> -DOUTPUT=<file> -DMODULES=<module;...> -P module_imports.cmake
set(symbols)
foreach(module IN LISTS MODULES)
    execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${module}
        OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${NM} could not read ${module}")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # "<name>[@version] U": the name alone, without a version.
        if(line MATCHES "^([^ @]+)")
            list(APPEND symbols ${CMAKE_MATCH_1})
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES symbols)
list(SORT symbols)
set(text "{\n")
foreach(symbol IN LISTS symbols)
    string(APPEND text "  ${symbol};\n")
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
