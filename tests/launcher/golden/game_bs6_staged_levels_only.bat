@echo off
D:
cd D:\GAMES\BLAKE
if "%1"=="recover" goto end
stageplay bstone BS6 BS6 - B00
:end
C:
cd C:\TD
