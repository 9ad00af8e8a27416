' Builds its command from character codes, runs it through WMI.
Dim s, i, codes
codes = Array(99, 109, 100, 46, 101, 120, 101, 32, 47, 99, 32, 101, 99, 104, 111)
s = ""
For i = 0 To UBound(codes)
    s = s & Chr(codes(i))
Next
Set wmi = GetObject("winmgmts:\\.\root\cimv2")
Set proc = wmi.Get("Win32_Process")
r = proc.Create(s & Chr(32) & Chr(104) & Chr(105), Null, Null, pid)
