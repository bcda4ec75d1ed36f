Option Explicit
Const Limit = 10, Name = "Q"
Dim x
x = Limit * 2
WScript.Echo x, Name
' expect: 20 Q
y = 3
' expect error 500
' expect line 7
