' Without Option Explicit an assignment in a procedure makes a local, unless a global of that name exists.
Dim g
Sub SetThem
    g = "global"
    implicitLocal = "local"
End Sub
SetThem
WScript.Echo g, IsEmpty(implicitLocal)
' expect: global -1
topLevel = 4
WScript.Echo topLevel
' expect: 4
