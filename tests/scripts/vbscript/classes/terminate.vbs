Class Noisy
    Public Tag
    Private Sub Class_Terminate : WScript.Echo "bye " & Tag : End Sub
End Class
Dim n : Set n = New Noisy : n.Tag = "a"
Dim m : Set m = n
Set n = Nothing
WScript.Echo "still here"
Set m = Nothing
WScript.Echo "done"
' expect: still here
' expect: bye a
' expect: done
