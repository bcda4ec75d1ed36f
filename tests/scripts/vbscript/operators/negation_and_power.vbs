' Unary minus binds tighter than ^: -x ^ 2 is (-x) ^ 2.
Dim x : x = 3
WScript.Echo -x ^ 2, -2 ^ 2, 2 ^ -1, 2 ^ -x, -(x ^ 2), 10 - x ^ 2, -x * 2
' expect: 9 4 0.5 0.125 -9 1 -6
WScript.Echo 2 ^ 3 ^ 2, - - x, Not 0 = 1
' expect: 64 3 -1
