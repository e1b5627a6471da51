# Puts the page beside the build's files (cmake -DSOURCE=web -DOUT=build/web -P this file): the
# page, its script and manifest as they are, and the service worker with the list of files to keep
# and a version made of their contents, so a new build replaces the old cache whole.
set(page_files index.html page.js manifest.webmanifest)
foreach(f ${page_files})
  configure_file(${SOURCE}/${f} ${OUT}/${f} COPYONLY)
endforeach()
set(kept index.html page.js manifest.webmanifest bankshot.js bankshot.wasm bankshot.data
  icon-192.png icon-512.png)
set(hashes "")
set(listed "")
foreach(f ${kept})
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "the page needs ${OUT}/${f}, which the build did not make")
  endif()
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}")
  string(APPEND listed "  './${f}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 BANKSHOT_CACHE_VERSION)
set(BANKSHOT_CACHED_FILES "${listed}")
configure_file(${SOURCE}/sw.js ${OUT}/sw.js @ONLY)
