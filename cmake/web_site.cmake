# Assembles the browser site (cmake -P): the program's files and the font
# sheets under names that carry the start of their SHA-256, and the page with
# the list of them (name, size, hash) written in, so that the page loads
# exactly these and checks them; the data package and the sheets also packed
# with gzip. The site's older files of these kinds are removed.
#   -DBUILT=dir of NAME.js, NAME.wasm, NAME.data  -DNAME=kestrel
#   -DFONTS=the data's font folder  -DPAGE=index.html  -DSITE=the site folder
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
file(MAKE_DIRECTORY "${SITE}" "${SITE}/fonts")
file(GLOB old "${SITE}/${NAME}.*js" "${SITE}/${NAME}.*wasm" "${SITE}/${NAME}.*data" "${SITE}/${NAME}.*.gz"
     "${SITE}/fonts/*")
set(keep "")

# Copies `file` into the site as DIR/STEM.HASH.EXT (and, with PACK, its gzip
# form beside it) and sets `entry` to its description for the page.
function(site_file file dir pack)
  file(SHA256 "${file}" hash)
  file(SIZE "${file}" size)
  string(SUBSTRING "${hash}" 0 12 short)
  get_filename_component(stem "${file}" NAME_WLE)
  get_filename_component(ext "${file}" LAST_EXT)
  set(hashed "${dir}${stem}.${short}${ext}")
  file(COPY_FILE "${file}" "${SITE}/${hashed}" ONLY_IF_DIFFERENT)
  set(kept "${SITE}/${hashed}")
  set(packed "")
  if(pack)
    # Packed for browsers that inflate gzip themselves: a static host that
    # does not compress still sends only these bytes.
    set(gz "${SITE}/${hashed}.gz")
    if(NOT EXISTS "${gz}")
      execute_process(COMMAND gzip -9 -n -c "${file}" OUTPUT_FILE "${gz}.new" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "gzip failed on ${file}")
      endif()
      file(RENAME "${gz}.new" "${gz}")
    endif()
    file(SIZE "${gz}" gz_size)
    list(APPEND kept "${gz}")
    set(packed ", packed: {name: '${hashed}.gz', size: ${gz_size}}")
  endif()
  set(keep ${keep} ${kept} PARENT_SCOPE)
  set(entry "{name: '${hashed}', size: ${size}, sha256: '${hash}'${packed}}" PARENT_SCOPE)
endfunction()

set(entries "")
foreach(kind js wasm data)
  set(pack OFF)
  if(kind STREQUAL "data")
    set(pack ON)
  endif()
  site_file("${BUILT}/${NAME}.${kind}" "" ${pack})
  list(APPEND entries "${kind}: ${entry}")
endforeach()
# The font sheets by their path in the data ("./data/2d/NAME.bmp").
file(GLOB sheets "${FONTS}/*.bmp")
# A tab draws at most 1920 x 1080 pixels in all, which no picture that the x3
# and x4.5 sheets are made for (1888 x 1408 and more) fits: those stay out.
list(FILTER sheets EXCLUDE REGEX "-x(300|450)\\.bmp$")
set(fonts "")
foreach(sheet ${sheets})
  get_filename_component(leaf "${sheet}" NAME)
  site_file("${sheet}" "fonts/" ON)
  list(APPEND fonts "'./data/2d/${leaf}': ${entry}")
endforeach()
list(JOIN fonts ", " fonts)
list(APPEND entries "fonts: {${fonts}}")
foreach(file ${old})
  if(NOT file IN_LIST keep)
    file(REMOVE "${file}")
  endif()
endforeach()
list(JOIN entries ", " files)
file(READ "${PAGE}" page)
string(REPLACE "/*KESTREL_SITE_FILES*/null" "{${files}}" page "${page}")
file(WRITE "${SITE}/index.html.new" "${page}")
file(COPY_FILE "${SITE}/index.html.new" "${SITE}/index.html" ONLY_IF_DIFFERENT)
file(REMOVE "${SITE}/index.html.new")
