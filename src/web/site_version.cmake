# SPDX-License-Identifier: MIT
# Writes the site's service worker (cmake -DSITE=folder -DWORKER=template
# -P site_version.cmake): the list of the site's files, and its version, a
# hash of every one of them, so that any change to any file is a new version.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(hashes "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING ${digest} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${WORKER} ${SITE}/service-worker.js @ONLY)
