' The operators a line procedure uses most, on Integer, Long, Boolean and text operands, alone and right before
' the If, the Let or the constant that usually follows them.
Option Explicit
Dim x, y, s, t, n, i

x = 32767
x = x + 1
WScript.Echo x, TypeName(x)
x = -32768
WScript.Echo TypeName(x - 1), TypeName(x + 1), TypeName(x * 2)
x = 2147483647
y = x + 1
WScript.Echo y, TypeName(y)
WScript.Echo TypeName(CInt(3) + CInt(4)), TypeName(CLng(3) + CInt(4)), TypeName(CInt(200) * CInt(200))
WScript.Echo (6 And 3), TypeName(6 And 3), (CLng(6) Or 3), TypeName(CLng(6) Or 3)
WScript.Echo (True And False), (True Or False), TypeName(True And True)
WScript.Echo (3 > 2), (3 < 2), (3 = 3), (3 <> 3), (2 <= 2), (2 >= 3), TypeName(3 > 2)

' A comparison right before a jump, forwards and backwards.
n = 0
For i = 1 To 10
    If i > 7 Then n = n + 100
    If i <= 2 Then n = n + 1
Next
WScript.Echo n
n = 0
Do
    n = n + 3
Loop While n < 10
WScript.Echo n
Do
    n = n - 1
Loop Until n <= 5
WScript.Echo n

' Texts: joining leaves the variable it started from alone; Empty joins as nothing; Null stays Null.
s = "ab"
t = s & "cd"
WScript.Echo s, t
t = s & s
WScript.Echo s, t
WScript.Echo "[" & Empty & "]", "[" & (Empty & "x") & "]", "[" & ("x" & Empty) & "]", IsNull(Null & Null)
WScript.Echo TypeName(Empty & Empty), ("a" = "a"), ("a" = "A"), ("a" <> "b"), ("" = Empty)
Dim parts(1)
parts(0) = "zwei"
WScript.Echo "[" & parts(1) & parts(0) & "]"

' Mixed operands still take the general rules.
WScript.Echo 1 + "2", TypeName(1 + "2"), 1.5 + 1, "1" & 2, (Null > 1), IsNull(Null + 1), TypeName(Empty + 1)
' expect: 32768 Long
' expect: Long Long Long
' expect: 2147483648 Double
' expect: Integer Long Long
' expect: 2 Integer 7 Long
' expect: 0 -1 Boolean
' expect: -1 0 -1 0 -1 0 Boolean
' expect: 302
' expect: 12
' expect: 5
' expect: ab abcd
' expect: ab abab
' expect: [] [x] [x] -1
' expect: String -1 0 -1 -1
' expect: [zwei]
' expect: 3 Double 2.5 12  -1 Integer
