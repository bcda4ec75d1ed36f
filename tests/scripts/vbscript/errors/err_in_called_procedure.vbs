' An error in a procedure without a handler returns to the caller's handler, which goes on after the call.
Function Inner : Inner = 1 / 0 : WScript.Echo "not here" : End Function
Sub Outer
    On Error Resume Next
    Dim v : v = Inner()
    WScript.Echo "outer goes on", Err.Number, IsEmpty(v)
End Sub
Outer
' expect: outer goes on 11 -1
