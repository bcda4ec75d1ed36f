Class ReadOnly
    Public Property Get Value : Value = 1 : End Property
End Class
Dim r : Set r = New ReadOnly
WScript.Echo r.Value
' expect: 1
r.Value = 2
' expect error 450
