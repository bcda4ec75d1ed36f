Dim i
For i = 1 To 4
    If i = 1 Then
        WScript.Echo "one"
    ElseIf i = 2 Then
        WScript.Echo "two"
    Else
        WScript.Echo "many"
    End If
Next
' expect: one
' expect: two
' expect: many
' expect: many
If i > 3 Then WScript.Echo "big" Else WScript.Echo "small"
' expect: big
If i < 3 Then WScript.Echo "a" : WScript.Echo "b" Else WScript.Echo "c" : WScript.Echo "d"
' expect: c
' expect: d
If Null Then WScript.Echo "null is true" Else WScript.Echo "null is false"
' expect: null is false
