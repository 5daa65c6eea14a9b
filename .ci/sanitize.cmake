# Included by .ci/sanitize after project(): once every target is defined, the SOAP layer, the service
# bindings and their test programs are built with the sanitizers; everything else keeps the normal
# flags (and so comes from the compiler cache the normal build filled).
set(TAVRO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
function(_tavro_sanitize)
  foreach(t tavro_p_soap tavro_l_services test_platform_soap test_services_freight)
    target_compile_options(${t} PRIVATE ${TAVRO_SANITIZE_FLAGS})
    # The shared precompiled header was built without them.
    set_target_properties(${t} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endforeach()
  foreach(t test_platform_soap test_services_freight)
    target_link_options(${t} PRIVATE -fsanitize=address,undefined)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tavro_sanitize)
