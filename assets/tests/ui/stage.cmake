# Stages the interface demo with the fonts and sprites it uses: a resource path
# never leaves its folder, so they cannot be reached from here.
#   cmake -DASSETS=<assets> -DOUT=<folder> -P stage.cmake
file(REMOVE_RECURSE ${OUT})
file(COPY ${ASSETS}/tests/ui/ DESTINATION ${OUT})
file(COPY ${ASSETS}/fonts ${ASSETS}/aliases.txt DESTINATION ${OUT})
file(COPY ${ASSETS}/Sprites/UI DESTINATION ${OUT}/Sprites)
