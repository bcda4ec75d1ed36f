Dim i, s
For i = 1 To 10 Step 3 : s = s & i & " " : Next
WScript.Echo s, i
' expect: 1 4 7 10  13
s = ""
For i = 5 To 1 Step -2 : s = s & i : Next
WScript.Echo s
' expect: 531
Dim n : n = 3
For i = 1 To n
    n = 10
Next
WScript.Echo i
' expect: 4
For i = 1 To 100
    If i = 3 Then Exit For
Next
WScript.Echo i
' expect: 3
For i = 0.5 To 2 Step 0.5 : s = i : Next
WScript.Echo s, TypeName(i)
' expect: 2 Double
Dim t : t = 0
For i = 1 To 100000 : t = t + i : Next
WScript.Echo t
' expect: 5000050000
