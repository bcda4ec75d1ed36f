Dim a, x, s
a = Array(1, 2, 3)
For Each x In a : s = s & x : Next
WScript.Echo s
' expect: 123
Dim m(1, 1) : m(0, 0) = "a" : m(1, 0) = "b" : m(0, 1) = "c" : m(1, 1) = "d"
s = ""
For Each x In m : s = s & x : Next
WScript.Echo s
' expect: abcd
For Each x In a
    If x = 2 Then Exit For
Next
WScript.Echo x
' expect: 2
For Each x In 5 : Next
' expect error 451
