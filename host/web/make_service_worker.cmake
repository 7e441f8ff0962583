# cmake -DSITE=dir -DTEMPLATE=sw.js.in -P make_service_worker.cmake
# Writes SITE/sw.js: the list of the site's files and a version made from
# their contents, so that a new build replaces the cached one.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digest "")
set(quoted "'./'")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f} ${h}\n")
  string(APPEND quoted ", '${f}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 CUERPO_SITE_VERSION)
set(CUERPO_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
