Sub Bump(ByRef n) : n = n + 1 : End Sub
Sub Keep(ByVal n) : n = n + 1 : End Sub
Sub Default(n) : n = n * 10 : End Sub
Dim x, arr(1)
x = 1
Bump x : WScript.Echo x
' expect: 2
Keep x : WScript.Echo x
' expect: 2
Default x : WScript.Echo x
' expect: 20
Bump (x) : WScript.Echo x
' expect: 20
Call Bump(x) : WScript.Echo x
' expect: 21
arr(1) = 5
Bump arr(1) : WScript.Echo arr(1)
' expect: 6
Bump x + 1 : WScript.Echo x
' expect: 21
