Dim outer(1), inner(2)
inner(2) = "deep"
outer(0) = inner
WScript.Echo outer(0)(2), UBound(outer(0))
' expect: deep 2
inner(2) = "changed"
WScript.Echo outer(0)(2)
' expect: deep
Dim grid : grid = Array(Array(1, 2), Array(3, 4))
WScript.Echo grid(1)(0) + grid(0)(1)
' expect: 5
