Dim a(3), m(2, 3), d()
a(0) = "x" : a(3) = "y"
WScript.Echo UBound(a), a(0), a(3), IsEmpty(a(1))
' expect: 3 x y -1
m(2, 3) = 23
WScript.Echo UBound(m, 1), UBound(m, 2), m(2, 3)
' expect: 2 3 23
ReDim d(1)
d(0) = 1 : d(1) = 2
ReDim Preserve d(4)
WScript.Echo UBound(d), d(0), d(1), IsEmpty(d(4))
' expect: 4 1 2 -1
ReDim d(2)
WScript.Echo d(0) = Empty, IsEmpty(d(0))
' expect: -1 -1
Dim b : b = a
b(0) = "changed"
WScript.Echo a(0), b(0)
' expect: x changed
Erase d
WScript.Echo UBound(d)
' expect error 9
