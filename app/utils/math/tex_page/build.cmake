# The TeX engine page: our page plus MathJax's TeX-to-SVG bundle and the TeX
# extensions it loads on demand (npm mathjax-full, pinned in package.json).
find_package(Qt6 REQUIRED COMPONENTS WebChannel WebEngineCore)
target_link_libraries(App PUBLIC Qt6::WebChannel Qt6::WebEngineCore)

set(ZV_MATHJAX_DIR ${PROJECT_SOURCE_DIR}/node_modules/mathjax-full/es5)
if(NOT EXISTS ${ZV_MATHJAX_DIR}/tex-svg.js)
    message(FATAL_ERROR "MathJax is missing: run `npm ci` in ${PROJECT_SOURCE_DIR} (scripts/setup does)")
endif()
file(GLOB ZV_MATHJAX_EXTENSIONS ${ZV_MATHJAX_DIR}/input/tex/extensions/*.js)

qt_add_resources(App tex_engine_mathjax
    PREFIX /zolvani/tex
    BASE ${ZV_MATHJAX_DIR}
    BIG_RESOURCES
    OPTIONS ${ZV_RCC_WITHOUT_TIMES}
    FILES ${ZV_MATHJAX_DIR}/tex-svg.js ${ZV_MATHJAX_EXTENSIONS})
qt_add_resources(App tex_engine_page
    PREFIX /zolvani/tex
    BASE ${CMAKE_CURRENT_LIST_DIR}
    OPTIONS ${ZV_RCC_WITHOUT_TIMES}
    FILES ${CMAKE_CURRENT_LIST_DIR}/index.html)
