@echo off
rem ---------------------------------------------------------------------------
rem  build.bat - build the Ledgerline desktop client and stage a release folder
rem  Usage: build.bat [Debug^|Release] [--no-deps] [--run]
rem ---------------------------------------------------------------------------
setlocal EnableExtensions EnableDelayedExpansion

set "ROOT=%~dp0"
set "CONFIG=Release"
set "FETCH_DEPS=1"
set "RUN_AFTER=0"
set "DEPS_VER=2.8.1"
set "DEPS_URL=https://downloads.example.invalid/ledgerline/deps/ledgerline-deps-%DEPS_VER%-win64.zip"
set "DEPS_DIR=%ROOT%third_party\deps-%DEPS_VER%"
set "OUT=%ROOT%out\%CONFIG%"

:parse
if "%~1"=="" goto :parsed
if /i "%~1"=="Debug"     set "CONFIG=Debug"
if /i "%~1"=="Release"   set "CONFIG=Release"
if /i "%~1"=="--no-deps" set "FETCH_DEPS=0"
if /i "%~1"=="--run"     set "RUN_AFTER=1"
shift
goto :parse
:parsed
set "OUT=%ROOT%out\%CONFIG%"

echo.
echo === Ledgerline build (%CONFIG%) ===
echo.

rem --- locate msbuild through the installer's locator tool --------------------
set "LOCATOR=%ProgramFiles(x86)%\BuildTools\Installer\locate.exe"
if exist "%LOCATOR%" (
  for /f "usebackq tokens=*" %%i in (`"%LOCATOR%" -latest -requires MSBuild -find MSBuild\**\Bin\MSBuild.exe`) do set "MSBUILD=%%i"
)
if not defined MSBUILD (
  where msbuild >nul 2>&1 && set "MSBUILD=msbuild"
)
if not defined MSBUILD (
  echo ERROR: MSBuild not found. Install the build tools or run from a developer prompt.
  exit /b 1
)

rem --- third-party dependencies -------------------------------------------------
if "%FETCH_DEPS%"=="1" if not exist "%DEPS_DIR%\.complete" (
  echo Fetching dependencies %DEPS_VER% ...
  if not exist "%ROOT%third_party" mkdir "%ROOT%third_party"
  curl -L --fail --retry 3 -o "%TEMP%\ledgerline-deps.zip" "%DEPS_URL%"
  if errorlevel 1 (
    echo ERROR: download failed.
    exit /b 1
  )
  curl -L --fail -o "%TEMP%\ledgerline-deps.zip.sha256" "%DEPS_URL%.sha256"
  for /f "skip=1 tokens=*" %%h in ('certutil -hashfile "%TEMP%\ledgerline-deps.zip" SHA256 ^| findstr /v "CertUtil"') do if not defined GOTHASH set "GOTHASH=%%h"
  set /p WANTHASH=<"%TEMP%\ledgerline-deps.zip.sha256"
  set "GOTHASH=!GOTHASH: =!"
  if /i not "!GOTHASH!"=="!WANTHASH:~0,64!" (
    echo ERROR: checksum mismatch for dependency archive.
    exit /b 1
  )
  if exist "%DEPS_DIR%" rmdir /s /q "%DEPS_DIR%"
  mkdir "%DEPS_DIR%"
  tar -xf "%TEMP%\ledgerline-deps.zip" -C "%DEPS_DIR%"
  if errorlevel 1 (
    echo ERROR: could not unpack dependencies.
    exit /b 1
  )
  echo ok> "%DEPS_DIR%\.complete"
  del /q "%TEMP%\ledgerline-deps.zip" "%TEMP%\ledgerline-deps.zip.sha256"
)

rem --- restore and build ----------------------------------------------------------
echo Building solution ...
"%MSBUILD%" "%ROOT%Ledgerline.sln" /m:4 /nologo /v:minimal /p:Configuration=%CONFIG% /p:Platform=x64 /p:DepsDir="%DEPS_DIR%" /restore
if errorlevel 1 (
  echo ERROR: build failed.
  exit /b 1
)

rem --- run unit tests -----------------------------------------------------------
if exist "%ROOT%build\x64\%CONFIG%\Ledgerline.Tests.exe" (
  echo Running tests ...
  "%ROOT%build\x64\%CONFIG%\Ledgerline.Tests.exe" --gtest_brief=1
  if errorlevel 1 (
    echo ERROR: tests failed.
    exit /b 1
  )
)

rem --- stage release folder -------------------------------------------------------
echo Staging to %OUT% ...
if not exist "%OUT%" mkdir "%OUT%"
robocopy "%ROOT%build\x64\%CONFIG%" "%OUT%" *.exe *.dll *.pdb /NFL /NDL /NJH /NJS /NP
robocopy "%DEPS_DIR%\bin" "%OUT%" *.dll /NFL /NDL /NJH /NJS /NP
robocopy "%ROOT%resources" "%OUT%\resources" /E /XF *.psd *.xcf /NFL /NDL /NJH /NJS /NP
rem robocopy returns 0-7 on success
if %ERRORLEVEL% GEQ 8 (
  echo ERROR: staging failed.
  exit /b 1
)
copy /y "%ROOT%LICENSE.txt" "%OUT%\" >nul
copy /y "%ROOT%docs\CHANGES.md" "%OUT%\" >nul

for /f "tokens=2 delims==" %%v in ('findstr /b "VERSION=" "%ROOT%version.txt"') do set "APPVER=%%v"
echo Built Ledgerline %APPVER% (%CONFIG%) in "%OUT%".

if "%RUN_AFTER%"=="1" (
  echo Starting the client ...
  start "" "%OUT%\Ledgerline.exe" --profile "%ROOT%dev-profile"
)

endlocal
exit /b 0
