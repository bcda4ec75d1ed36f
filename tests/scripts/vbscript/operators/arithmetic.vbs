WScript.Echo 7 \ 2, 7 Mod 3, -7 Mod 3, 7 / 2, 2 ^ 10, -2 ^ 2
' expect: 3 1 -1 3.5 1024 4
WScript.Echo 2.5 \ 1, 3.5 \ 1, 5.5 Mod 3
' expect: 2 4 0
WScript.Echo TypeName(32767 + 1), TypeName(2147483647 + 1), TypeName(1 / 1), TypeName(2 * 3)
' expect: Long Double Double Integer
WScript.Echo "1" + 2, "a" + "b", "3" & 4, TypeName("1" + 2)
' expect: 3 ab 34 Double
WScript.Echo True + True, TypeName(True + True), -True
' expect: -2 Integer 1
WScript.Echo 1 + 2 * 3 - 4 / 2, (1 + 2) * 3, 2 ^ 3 ^ 2, 10 - 2 - 3
' expect: 5 9 64 5
WScript.Echo IsNull(Null + 1), IsNull(Null & Null), "a" & Null & "b"
' expect: -1 -1 ab
WScript.Echo 1 / 0
' expect error 11
