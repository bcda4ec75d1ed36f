' Code run by Execute or Eval inside a With block reaches the With object with .member; a procedure called
' inside a With block does not see its caller's With object.
Class Punkt
    Public X
End Class
Dim p
Set p = New Punkt
With p
    Execute ".X = 5"
    WScript.Echo Eval(".X * 2")
End With
Sub Innen
    On Error Resume Next
    Execute "WScript.Echo .X"
    WScript.Echo Err.Number
End Sub
With p
    Innen
End With
For Each n In Array(1, 2)
    With p
        If n = 2 Then Exit For
    End With
Next
Execute "WScript.Echo p.X"
' expect: 10
' expect: 505
' expect: 5
