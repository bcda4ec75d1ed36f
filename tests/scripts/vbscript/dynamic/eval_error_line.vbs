' An error inside Eval is reported at the line of the statement that called Eval.
Dim x
x = 1
WScript.Echo "vor"
x = Eval("x / 0")
WScript.Echo "nach"
' expect: vor
' expect error 11
' expect line 5
