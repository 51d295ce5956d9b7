@echo off
D:
cd D:\GAMES\WOLF3D
if "%1"=="recover" goto recover
if exist MAPHEAD.ORG goto end2
if exist VSWAP.ORG goto end2
if exist MAPHEAD.B01 ren ?A???A*.WL6 ?A???A*.ORG
if exist MAPHEAD.B01 ren ?A???A*.B01 ?A???A*.WL6
if exist MAPTEMP.B01 ren MAPTEMP.WL6 MAPTEMP.ORG
if exist MAPTEMP.B01 ren MAPTEMP.B01 MAPTEMP.WL6
if exist AUDIOHED.A01 ren AUD*.WL6 AUD*.ORG
if exist AUDIOHED.A01 ren AUD*.A01 AUD*.WL6
if exist VGAHEAD.A01 ren VGA*.WL6 VGA*.ORG
if exist VGAHEAD.A01 ren VGA*.A01 VGA*.WL6
if exist VSWAP.A01 ren VSWAP.WL6 VSWAP.ORG
if exist VSWAP.A01 ren VSWAP.A01 VSWAP.WL6
WOLF3D -e 2
: recover
if exist MAPHEAD.ORG ren ?A???A*.WL6 ?A???A*.B01
if exist MAPHEAD.ORG ren ?A???A*.ORG ?A???A*.WL6
if exist MAPTEMP.ORG ren MAPTEMP.WL6 MAPTEMP.B01
if exist MAPTEMP.ORG ren MAPTEMP.ORG MAPTEMP.WL6
if exist AUDIOHED.ORG ren AUD*.WL6 AUD*.A01
if exist AUDIOHED.ORG ren AUD*.ORG AUD*.WL6
if exist VGAHEAD.ORG ren VGA*.WL6 VGA*.A01
if exist VGAHEAD.ORG ren VGA*.ORG VGA*.WL6
if exist VSWAP.ORG ren VSWAP.WL6 VSWAP.A01
if exist VSWAP.ORG ren VSWAP.ORG VSWAP.WL6
goto end
:end2
cd ..\
recover D:\GAMES\WOLF3D
echo Needed to recover...
echo Try again!
pause
goto end
:end
C:
cd C:\TD
