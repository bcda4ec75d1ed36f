Option Explicit

' Blank lines and empty statements are allowed anywhere: after Option Explicit, between procedures, inside blocks,
' around Case lines and class members.


Dim total :: Dim count : : total = 0



Sub Add(n)

    total = total + n

    count = count + 1

End Sub


Class Box

    Public Value

    Private Sub Class_Initialize()

        Value = 1

    End Sub

End Class

Dim b : Set b = New Box
Add b.Value : : Add 2 :

Select Case count

    Case 1

        WScript.Echo "one"

    Case 2

        WScript.Echo "two"

End Select

If total > 0 Then

    WScript.Echo total

End If
' expect: two
' expect: 3
