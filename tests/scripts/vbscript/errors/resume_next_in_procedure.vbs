Sub Careful
    On Error Resume Next
    Dim y : y = 1 / 0
    WScript.Echo "continued", Err.Number
End Sub
Careful
WScript.Echo "outside"
' expect: continued 11
' expect: outside
Dim z : z = 1 / 0
' expect error 11
' expect line 10
