' Under On Error Resume Next a failing If or ElseIf condition goes on with the first statement of its branch.
On Error Resume Next
If 1 / 0 = 1 Then WScript.Echo "single-line then" Else WScript.Echo "single-line else"
' expect: single-line then
WScript.Echo Err.Number
' expect: 11
Err.Clear
If CInt("x") > 0 Then
    WScript.Echo "block then"
Else
    WScript.Echo "block else"
End If
' expect: block then
Dim none
Set none = Nothing
If False Then
    WScript.Echo "first"
ElseIf none.Missing Then
    WScript.Echo "elseif"
Else
    WScript.Echo "else"
End If
' expect: elseif
WScript.Echo Err.Number
' expect: 424
Sub Inner()
    If 1 / 0 Then WScript.Echo "not reached"
End Sub
Inner
' The error leaves the Sub, which has no handler of its own; the caller's statement is the one skipped.
WScript.Echo "after " & Err.Number
' expect: after 11
On Error GoTo 0
If 1 / 0 Then WScript.Echo "not reached either"
' expect error 11
' expect line 34
