@echo off
D:
cd D:\GAMES\WOLF3D
if "%1"=="recover" goto end
stageplay ecwolf WL6 WL6 A01 B01 -e 2
:end
C:
cd C:\TD
