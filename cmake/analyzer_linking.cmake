# Whether zintara-analyze is linked statically (-static-pie). A sanitizer's run-time
# needs the shared libraries, whether it comes from ZINTARA_SANITIZE, the fuzz build
# or -fsanitize in the flags a packager or developer passes; ZINTARA_STATIC_ANALYZER=OFF
# links it against the shared libpng, libjpeg and zlib (which get security updates).
#   zintara_analyzer_links_statically(OUT STATIC_OPTION SANITIZE FUZZ LINKER_HAS_STATIC_PIE FLAGS...)
function(zintara_analyzer_links_statically out static_option sanitize fuzz has_static_pie)
  set(result ON)
  if(NOT static_option OR sanitize OR fuzz OR NOT has_static_pie)
    set(result OFF)
  endif()
  foreach(flags IN LISTS ARGN)
    if(flags MATCHES "(^|[ ;])-fsanitize=")
      set(result OFF)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
