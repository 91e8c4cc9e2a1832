# -D ROOT (made afresh), PICTURE (a real PNG), BROKEN (the folder of broken
# PNGs). Writes ROOT/outside/real.png and a profile folder ROOT/profile
# holding pictures no activity row may show: a link out to that real
# picture, a PNG signature before junk, and a real PNG cut short.
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/outside ${ROOT}/profile)
file(COPY_FILE ${PICTURE} ${ROOT}/outside/real.png)
file(CREATE_LINK ../outside/real.png ${ROOT}/profile/link_out.png SYMBOLIC)
file(COPY_FILE ${BROKEN}/corrupt.png ${ROOT}/profile/corrupt.png)
file(COPY_FILE ${BROKEN}/truncated.png ${ROOT}/profile/truncated.png)
