# cmake -DSITE=dir -DFILES="a;b;..." -DADULT_FILES="c;..." -DTEMPLATE=sw.js.in
#       -P make_service_worker.cmake
# Writes SITE/sw.js: the site's files with the SHA-256 of each, which the
# worker checks every file against, and a version made from them all, so
# that a new build is a new version.
list(SORT FILES)
set(digest "")
set(listed "")
foreach(f ${FILES})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f} ${h}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "\"${f}\": \"${h}\"")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 CUERPO_SITE_VERSION)
set(CUERPO_SITE_FILES "{${listed}}")
# The files only the adult page uses, which a game's visit does not fetch.
set(adult "")
foreach(f ${ADULT_FILES})
  if(adult)
    string(APPEND adult ", ")
  endif()
  string(APPEND adult "\"${f}\"")
endforeach()
set(CUERPO_SITE_ADULT_FILES "[${adult}]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
