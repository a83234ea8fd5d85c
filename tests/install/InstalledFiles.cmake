# The files every install must hold, relative to its prefix (APP_ID set by the caller).
set(installed_files
    bin/curbside
    bin/curbside-sim
    bin/curbside-soak
    share/curbside-kitchen/content/game.json
    share/curbside-kitchen/content/products.json
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man6/curbside.6.gz
    share/man/man6/curbside-sim.6.gz
    share/man/man6/curbside-soak.6.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
