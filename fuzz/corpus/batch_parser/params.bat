TARNDECK C:\TD "two words"
echo %0 %1 %2 %% %9 %x%
if "%1"=="" goto done
  : done  
cd..
echo.
set x="open
