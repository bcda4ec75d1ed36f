Function Make() : Dim r(1) : r(0) = "m" : Make = r : End Function
Dim a, b : a = Make() : b = a
b(0) = "changed"
WScript.Echo a(0), b(0), UBound(Make())
' expect: m changed 1
Sub Change(ByVal arr) : arr(0) = "byval" : End Sub
Sub ChangeRef(arr) : arr(0) = "byref" : End Sub
Change a : WScript.Echo a(0)
' expect: m
ChangeRef a : WScript.Echo a(0)
' expect: byref
