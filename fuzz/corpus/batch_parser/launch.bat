@ECHO OFF
C:
CD \GAMES\WOLF3D
REN GAMEMAPS.WL6 GAMEMAPS.ORG > NUL
WOLF3D %1 %2
:end
d:  
echo "a > b" >>LOG.TXT
ignored
