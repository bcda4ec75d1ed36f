Class P
    Public X, Inner
End Class
Dim p1 : Set p1 = New P
Set p1.Inner = New P
With p1
    .X = 1
    With .Inner
        .X = 2
    End With
    WScript.Echo .X, .Inner.X
End With
' expect: 1 2
