# The browser build's settings and the site it makes. KESTREL_WEB_DATA is the
# data folder a native build generated (bin/data); it is packed into
# kestrel.data and read with the ordinary file calls, all but the font
# sheets: each screen size draws with two of them, so the site keeps them
# apart and the page fetches only the two a run needs.
set(KESTREL_WEB_DATA "" CACHE PATH "The generated data folder to pack into the site")
set(KESTREL_WEB_SITE_DIR "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the site is assembled")
option(KESTREL_WEB_SIMD "Build with WebAssembly SIMD (-msimd128)" ON)

if(NOT IS_DIRECTORY "${KESTREL_WEB_DATA}")
  message(FATAL_ERROR "KESTREL_WEB_DATA must name the generated data folder (a native build's bin/data)")
endif()

# -O2 keeps the build quick (-O3 and -flto made the browser's frames no
# faster); the engine's float steps stay as written (kestrel_options has
# -ffp-contract=off).
set(KESTREL_WEB_OPT "-O2" CACHE STRING "Optimisation level of the browser build")
set(CMAKE_CXX_FLAGS_RELEASE "${KESTREL_WEB_OPT} -DNDEBUG")
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# Saturating float-to-integer conversions: one instruction each instead of a
# range check around a trapping one. They differ only where a value is out of
# the integer's range, which the engine never converts (the clang UBSan run
# checks float-to-integer overflow), so every pixel stays the same.
add_compile_options(-mnontrapping-fptoint)
add_link_options(-mnontrapping-fptoint)
if(KESTREL_WEB_SIMD)
  add_compile_options(-msimd128)
  add_link_options(-msimd128)
endif()

function(kestrel_web_program target)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${KESTREL_WEB_DATA}/*")
  set(page "${PROJECT_SOURCE_DIR}/src/platform/web/index.html")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
    "SHELL:--preload-file ${KESTREL_WEB_DATA}@/data"
    # The font sheets come beside the package, fetched for the size a run
    # draws (cmake/web_site.cmake). A tab draws at most 1920 x 1080 pixels in
    # all, so the larger textures stay out of the site: a page of 1440 lines
    # or more (a portrait one) draws with the textures of texture/.
    "SHELL:--exclude-file ${KESTREL_WEB_DATA}/2d/*" "SHELL:--exclude-file *texture-large*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data_files})
  set(assemble ${CMAKE_COMMAND} -DBUILT=$<TARGET_FILE_DIR:${target}> -DNAME=${target}
      -DFONTS=${KESTREL_WEB_DATA}/2d
      -DPAGE=${page} -DSITE=${KESTREL_WEB_SITE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake)
  # After every build, so that a change of the page alone also reaches the site.
  add_custom_target(${target}_site ALL
    COMMAND ${assemble}
    DEPENDS ${target}
    COMMENT "Assembling the site in ${KESTREL_WEB_SITE_DIR}"
    VERBATIM)
endfunction()
