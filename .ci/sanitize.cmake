# Included by .ci/sanitize after project(): once every target is defined, the SOAP layer and the
# service bindings (their code, not the contract tables, which are data) are compiled with the
# sanitizers, and their test programs linked with them (the leak checker watches every allocation,
# instrumented or not). Everything else keeps the normal flags, and so comes from the compiler cache
# the normal build filled.
set(TAVRO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
function(_tavro_sanitize)
  foreach(t tavro_p_soap tavro_l_services)
    get_target_property(srcs ${t} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    list(FILTER srcs EXCLUDE REGEX "/contratos/")
    # The shared precompiled header was built without the sanitizers.
    set_source_files_properties(${srcs} TARGET_DIRECTORY ${t} PROPERTIES
                                COMPILE_OPTIONS "${TAVRO_SANITIZE_FLAGS}" SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
  foreach(t test_platform_soap test_services_freight test_services_other)
    target_link_options(${t} PRIVATE -fsanitize=address,undefined)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tavro_sanitize)
