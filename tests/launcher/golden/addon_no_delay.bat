@echo off
if "%1"=="recover" goto end2
D:
cd D:\GAMES\CHOKAGE
CALL CHOKAGE
if exist "TEXZK_EN.EXE" mode 80,25
cls
goto end
:end2
recover D:\GAMES\CHOKAGE
goto end
:end
C:
cd C:\TD
