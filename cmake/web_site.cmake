# Assembles the browser site (cmake -P): the program's files under names
# that carry the start of their SHA-256, and the page with the list of them
# (name, size, hash) written in, so that the page loads exactly these and
# checks them; the data package also packed with gzip. The site's older
# program files are removed.
#   -DBUILT=dir of NAME.js, NAME.wasm, NAME.data  -DNAME=kestrel
#   -DPAGE=index.html  -DSITE=the site folder
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
file(MAKE_DIRECTORY "${SITE}")
file(GLOB old "${SITE}/${NAME}.*js" "${SITE}/${NAME}.*wasm" "${SITE}/${NAME}.*data" "${SITE}/${NAME}.*.gz")
set(entries "")
set(keep "")
foreach(kind js wasm data)
  set(file "${BUILT}/${NAME}.${kind}")
  file(SHA256 "${file}" hash)
  file(SIZE "${file}" size)
  string(SUBSTRING "${hash}" 0 12 short)
  set(hashed "${NAME}.${short}.${kind}")
  file(COPY_FILE "${file}" "${SITE}/${hashed}" ONLY_IF_DIFFERENT)
  list(APPEND keep "${SITE}/${hashed}")
  set(packed "")
  if(kind STREQUAL "data")
    # Packed with gzip for browsers that inflate it themselves: a static
    # host that does not compress still sends a fifth of the bytes.
    set(gz "${SITE}/${hashed}.gz")
    if(NOT EXISTS "${gz}")
      execute_process(COMMAND gzip -9 -n -c "${file}" OUTPUT_FILE "${gz}.new" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "gzip failed on ${file}")
      endif()
      file(RENAME "${gz}.new" "${gz}")
    endif()
    file(SIZE "${gz}" gz_size)
    list(APPEND keep "${gz}")
    set(packed ", packed: {name: '${hashed}.gz', size: ${gz_size}}")
  endif()
  list(APPEND entries "${kind}: {name: '${hashed}', size: ${size}, sha256: '${hash}'${packed}}")
endforeach()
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
