# A Debian package of what `cmake --install` installs: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME tuvo32)
set(CPACK_PACKAGE_VENDOR "Tuvo32 developers")
set(CPACK_PACKAGE_CONTACT "Tuvo32 developers <tuvo32@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "audio CD player with the front panel of a CD deck")
set(CPACK_PACKAGE_DESCRIPTION "Plays audio CDs, disc images and virtual trays of images as \
digital audio through the desktop's sound server, on a small front panel in the manner of a \
hardware CD deck, with a per-disc catalogue of two title sets, a program and marks that loads \
unchanged from the original Windows program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The panel's face is drawn with IPAPGothic, and a sound server makes it heard.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
