' Starts a hidden PowerShell with an encoded command.
Dim sh, c
Set sh = CreateObject("WScript.Shell")
c = "powershell.exe -NoProfile -WindowStyle Hidden -EncodedCommand VwByAGkAdABlAC0ATwB1AHQAcAB1AHQAIAAnAHAAbABhAGMAZQBoAG8AbABkAGUAcgAnAA=="
sh.Run c, 0, False
