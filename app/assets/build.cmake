# Resources of the App library under qrc:/assets/...: the sound effects and
# images kept here, and the fonts of the pinned npm packages (package.json;
# scripts/setup installs them). The fonts are whole TTF files: the woff
# subsets of other packages split one family over several files, and Qt uses
# only one file per family and weight, so Devanagari or the rupee sign of a
# mixed text would fall back to another font.
set(zv_assets_dir ${CMAKE_CURRENT_LIST_DIR})
set(zv_npm_dir ${PROJECT_SOURCE_DIR}/node_modules)

file(GLOB zv_asset_files RELATIVE ${zv_assets_dir} CONFIGURE_DEPENDS
    ${zv_assets_dir}/audio_files/*.wav
    ${zv_assets_dir}/images/*.png
    ${zv_assets_dir}/icons/*.png
    ${zv_assets_dir}/icons/*.svg
    ${zv_assets_dir}/map/*.json)
list(SORT zv_asset_files)
set(zv_asset_paths)
foreach(f IN LISTS zv_asset_files)
    list(APPEND zv_asset_paths ${zv_assets_dir}/${f})
    set_source_files_properties(${zv_assets_dir}/${f} PROPERTIES QT_RESOURCE_ALIAS assets/${f})
endforeach()

set(zv_font_files
    "@expo-google-fonts/poppins/100Thin/Poppins_100Thin.ttf"
    "@expo-google-fonts/poppins/200ExtraLight/Poppins_200ExtraLight.ttf"
    "@expo-google-fonts/poppins/300Light/Poppins_300Light.ttf"
    "@expo-google-fonts/poppins/400Regular/Poppins_400Regular.ttf"
    "@expo-google-fonts/poppins/500Medium/Poppins_500Medium.ttf"
    "@expo-google-fonts/poppins/600SemiBold/Poppins_600SemiBold.ttf"
    "@expo-google-fonts/poppins/700Bold/Poppins_700Bold.ttf"
    "@expo-google-fonts/poppins/800ExtraBold/Poppins_800ExtraBold.ttf"
    "@expo-google-fonts/poppins/900Black/Poppins_900Black.ttf"
    "@expo-google-fonts/mukta/200ExtraLight/Mukta_200ExtraLight.ttf"
    "@expo-google-fonts/mukta/300Light/Mukta_300Light.ttf"
    "@expo-google-fonts/mukta/400Regular/Mukta_400Regular.ttf"
    "@expo-google-fonts/mukta/500Medium/Mukta_500Medium.ttf"
    "@expo-google-fonts/mukta/600SemiBold/Mukta_600SemiBold.ttf"
    "@expo-google-fonts/mukta/700Bold/Mukta_700Bold.ttf"
    "@expo-google-fonts/mukta/800ExtraBold/Mukta_800ExtraBold.ttf"
    "@expo-google-fonts/anton/400Regular/Anton_400Regular.ttf"
    "@material-design-icons/font/material-icons.woff2"
    "@material-design-icons/font/material-icons-round.woff2"
    "@material-design-icons/font/material-icons-outlined.woff2")
# The icon sets come only as WOFF2, which FreeType inflates with Brotli each
# time it opens one: registering the three took longer than all the other
# faces together, on the way to the first frame. They are unpacked to plain
# TrueType once, here.
find_program(ZV_WOFF2_DECOMPRESS woff2_decompress)
if(NOT ZV_WOFF2_DECOMPRESS)
    message(FATAL_ERROR "woff2_decompress not found: run scripts/setup (Debian package woff2) first")
endif()
set(zv_fonts_qrc)
foreach(f IN LISTS zv_font_files)
    set(path ${zv_npm_dir}/${f})
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "Missing ${path}: run scripts/setup (npm ci) first")
    endif()
    get_filename_component(name ${f} NAME)
    if(name MATCHES "\\.woff2$")
        get_filename_component(stem ${f} NAME_WLE)
        set(unpacked_dir ${CMAKE_CURRENT_BINARY_DIR}/unpacked_fonts)
        set(packed ${unpacked_dir}/${name})
        set(unpacked ${unpacked_dir}/${stem}.ttf)
        # woff2_decompress writes the .ttf beside its input.
        add_custom_command(OUTPUT ${unpacked}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${unpacked_dir}
            COMMAND ${CMAKE_COMMAND} -E copy ${path} ${packed}
            COMMAND ${ZV_WOFF2_DECOMPRESS} ${packed}
            DEPENDS ${path}
            COMMENT "Unpacking the icon font ${name}"
            VERBATIM)
        set(path ${unpacked})
        set(name ${stem}.ttf)
    endif()
    string(APPEND zv_fonts_qrc "    <file alias=\"assets/fonts/${name}\">${path}</file>\n")
endforeach()

qt_add_resources(App zv_assets PREFIX / OPTIONS ${ZV_RCC_WITHOUT_TIMES} FILES ${zv_asset_paths})
# Stored uncompressed, so the fonts are registered straight from the
# library's mapped pages: only the tables text actually uses become resident,
# instead of a heap copy of every font at start.
# Their 20 MB go into an object file directly (rcc's two passes) rather than
# through a C++ array the compiler parses for several seconds of every cold
# build. The list is written only when it changes, so a configure run leaves
# the object alone.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/zv_fonts.qrc
    CONTENT "<RCC>\n  <qresource prefix=\"/\">\n${zv_fonts_qrc}  </qresource>\n</RCC>\n")
qt_add_big_resources(zv_fonts_object ${CMAKE_CURRENT_BINARY_DIR}/zv_fonts.qrc
    OPTIONS --no-compress ${ZV_RCC_WITHOUT_TIMES})
# The program links the library's objects rather than the library
# (host/CMakeLists.txt), and a prebuilt object is not one of them.
target_sources(App PRIVATE ${zv_fonts_object})
set_property(GLOBAL PROPERTY ZV_APP_PREBUILT_OBJECTS ${zv_fonts_object})
