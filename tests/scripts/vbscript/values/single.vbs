' Singles show 7 significant digits and compare with a Double at the Single's precision.
Dim s
s = CSng(1 / 3)
WScript.Echo s, TypeName(s), CStr(s)
' expect: 0.3333333 Single 0.3333333
WScript.Echo CSng(0.1) = 0.1, CSng(0.1) < 0.1, CSng(0.1) > 0.1, CSng(1.5) = 1.5
' expect: -1 0 0 -1
WScript.Echo TypeName(Rnd()), TypeName(Rnd(0))
' expect: Single Single
