Dim m()
ReDim m(1, 1)
m(1, 1) = "keep"
ReDim Preserve m(1, 3)
WScript.Echo m(1, 1), UBound(m, 2)
' expect: keep 3
ReDim Preserve m(2, 3)
' expect error 9
