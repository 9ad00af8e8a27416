Option Explicit
Dim p, w, s, id
p = "power" & "shell -w hidden -e " & "RwBlAHQALQBEAGEAdABlAA=="
Set w = GetObject("winmgmts:\\.\root\cimv2")
Set s = w.Get("Win32_ProcessStartup").SpawnInstance_
s.ShowWindow = 0
If Not IsNull(w) Then
    w.Get("Win32_Process").Create p, Null, s, id
End If
