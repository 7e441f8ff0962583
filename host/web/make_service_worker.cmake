# cmake -DSITE=dir -DFILES="a;b;..." -DTEMPLATE=sw.js.in -P make_service_worker.cmake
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
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
