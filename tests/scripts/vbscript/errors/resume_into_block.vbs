' Under On Error Resume Next a block statement whose own line fails goes on into its body, as an If does: a For
' then stops at its Next with 92, a For Each with 451, a Do While runs until its body leaves it.
On Error Resume Next
Dim n, i, e, zero
zero = 0
n = 0
Do While 1 / zero
    n = n + 1
    If n = 2 Then Exit Do
Loop
WScript.Echo "Do", n, Err.Number
' expect: Do 2 11
Err.Clear
For i = 1 To 1 / zero
    WScript.Echo "For body", Err.Number
    Err.Clear
Next
WScript.Echo "after For", Err.Number
' expect: For body 11
' expect: after For 92
Err.Clear
' a For whose line works after one that failed is not disturbed
For i = 1 To 2
    n = i
Next
WScript.Echo "next For", n, Err.Number
' expect: next For 2 0
For Each e In 1 / zero
    WScript.Echo "For Each body", Err.Number
    Err.Clear
Next
WScript.Echo "after For Each", Err.Number
' expect: For Each body 11
' expect: after For Each 451
Err.Clear
For Each e In 42
    WScript.Echo "not a collection", Err.Number
    Err.Clear
Next
WScript.Echo "after", Err.Number
' expect: not a collection 451
' expect: after 451
Err.Clear
With 1 / zero
    WScript.Echo "With body", Err.Number
    Err.Clear
    .Missing
    WScript.Echo "member", Err.Number
End With
' expect: With body 11
' expect: member 424
Err.Clear
Select Case 1 / zero
    Case 1
        WScript.Echo "first Case", Err.Number
    Case Else
        WScript.Echo "Case Else"
End Select
WScript.Echo "after Select", Err.Number
' expect: first Case 11
' expect: after Select 11
