@echo off
D:
cd D:\GAMES\WOLF3D
if "%1"=="recover" goto recover
if exist MAPHEAD.ORG goto end2
if exist VSWAP.ORG goto end2
if exist MAPHEAD.B00 ren ?A???A*.WL1 ?A???A*.ORG
if exist MAPHEAD.B00 ren ?A???A*.B00 ?A???A*.WL1
if exist MAPTEMP.B00 ren MAPTEMP.WL1 MAPTEMP.ORG
if exist MAPTEMP.B00 ren MAPTEMP.B00 MAPTEMP.WL1
if exist AUDIOHED.    ren AUD*.WL1 AUD*.ORG
if exist AUDIOHED.    ren AUD*.    AUD*.WL1
if exist VGAHEAD.    ren VGA*.WL1 VGA*.ORG
if exist VGAHEAD.    ren VGA*.    VGA*.WL1
if exist VSWAP.    ren VSWAP.WL1 VSWAP.ORG
if exist VSWAP.    ren VSWAP.    VSWAP.WL1
WOLF3D 
: recover
if exist MAPHEAD.ORG ren ?A???A*.WL1 ?A???A*.B00
if exist MAPHEAD.ORG ren ?A???A*.ORG ?A???A*.WL1
if exist MAPTEMP.ORG ren MAPTEMP.WL1 MAPTEMP.B00
if exist MAPTEMP.ORG ren MAPTEMP.ORG MAPTEMP.WL1
if exist AUDIOHED.ORG ren AUD*.WL1 AUD*.   
if exist AUDIOHED.ORG ren AUD*.ORG AUD*.WL1
if exist VGAHEAD.ORG ren VGA*.WL1 VGA*.   
if exist VGAHEAD.ORG ren VGA*.ORG VGA*.WL1
if exist VSWAP.ORG ren VSWAP.WL1 VSWAP.   
if exist VSWAP.ORG ren VSWAP.ORG VSWAP.WL1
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
