# `cpack -G DEB` in the build folder makes cuerpo_VERSION_ARCH.deb from the
# install rules, installed under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cuerpo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The cuerpo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture game about the parts of the body, in Spanish")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CUERPO_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build; the package carries the bare program.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The cuerpo developers <cuerpo@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")
# The long description; CPack puts the summary above it and indents it as
# Debian's control files want.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A game for children of three to six that teaches the six main parts of the
body in Spanish (cabeza, tronco, brazos, manos, piernas, pies) with a doll
and a palette of parts, in three games. It is played with the mouse, a touch
screen or the digit keys 1 to 6, and needs no network.")

# The libraries the program links against decide the dependencies; without
# dpkg-shlibdeps (package dpkg-dev) they are stated by hand for Debian 12.
find_program(CUERPO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CUERPO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0 (>= 2.0.18), zlib1g (>= 1:1.2), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libc6 (>= 2.34)")
  if(CUERPO_LIBPULSE_BUILT)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libpulse0 (>= 5.0)")
  endif()
  if(CUERPO_SPEECH_BUILT)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libspeechd2 (>= 0.11)")
  endif()
endif()
# The voice the game speaks with, when it was built to speak; without it
# the game plays silently.
if(CUERPO_SPEECH_BUILT)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher, speech-dispatcher-espeak-ng")
endif()

include(CPack)
