# The route records are generated from one declarative list.
set(ZV_ROUTES_OUT ${CMAKE_BINARY_DIR}/generated/core/router)
file(MAKE_DIRECTORY ${ZV_ROUTES_OUT})
add_custom_command(
    OUTPUT ${ZV_ROUTES_OUT}/app_router.gr.h ${ZV_ROUTES_OUT}/app_router.gr.cpp
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/generate_routes.py
            ${CMAKE_CURRENT_LIST_DIR}/route_records.routes
            ${ZV_ROUTES_OUT}/app_router.gr.h ${ZV_ROUTES_OUT}/app_router.gr.cpp
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/generate_routes.py ${CMAKE_CURRENT_LIST_DIR}/route_records.routes
    COMMENT "Generating route records"
    VERBATIM)
target_sources(App PRIVATE ${ZV_ROUTES_OUT}/app_router.gr.h ${ZV_ROUTES_OUT}/app_router.gr.cpp)
set_source_files_properties(${ZV_ROUTES_OUT}/app_router.gr.h ${ZV_ROUTES_OUT}/app_router.gr.cpp
    PROPERTIES SKIP_AUTOMOC ON GENERATED ON)
