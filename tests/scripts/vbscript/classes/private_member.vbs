Class Secretive
    Private Hidden
End Class
Dim s : Set s = New Secretive
s.Hidden = 1
' expect error 438
