WScript.Echo 1 < 2, "a" < "b", "B" < "a", 2 = 2.0, "abc" = "abc", Empty = 0, Empty = ""
' expect: -1 -1 -1 -1 -1 -1 -1
WScript.Echo True And False, True Or False, True Xor True, Not True, False Eqv False, True Imp False
' expect: 0 -1 0 0 -1 0
WScript.Echo 12 And 10, 12 Or 3, Not 0, 5 Xor 1
' expect: 8 15 -1 4
WScript.Echo IsNull(Null = 1), IsNull(Null And True), Null And False, Null Or True
' expect: -1 -1 0 -1
WScript.Echo Not 1 = 2, 1 = 1 And 2 = 2
' expect: -1 -1
Dim n, s : n = 5 : s = "5"
WScript.Echo n = "5", 5 = s, n < s, "abc" < 5, 5 < "10"
' expect: 0 0 -1 0 -1
