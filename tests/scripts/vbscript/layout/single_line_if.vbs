' The single-line If and the one-line parts of a block If, as scripts write them.
Dim a
a = 5
If a > 7 Then WScript.Echo "big" Else If a < 3 Then WScript.Echo "small" Else WScript.Echo "middle"
' expect: middle
a = 1
If a > 7 Then WScript.Echo "big" Else If a < 3 Then WScript.Echo "small" Else WScript.Echo "middle"
' expect: small
If a = 1 Then WScript.Echo "x" Else WScript.Echo "y" End If
' expect: x
' an Else belongs to the innermost If
If True Then If False Then WScript.Echo "inner" Else WScript.Echo "inner else"
' expect: inner else
' several statements in each part
If a = 2 Then WScript.Echo "t1" : WScript.Echo "t2" Else WScript.Echo "e1" : WScript.Echo "e2"
' expect: e1
' expect: e2
' a ':' after Then starts the single-line form; at the line end it leaves the part empty
If a = 2 Then :
WScript.Echo "after empty If"
' expect: after empty If
If a = 1 Then : WScript.Echo "colon then"
' expect: colon then
If a = 2 Then Else WScript.Echo "only else"
' expect: only else
If a = 1 Then For a = 1 To 2 : WScript.Echo "loop " & a : Next
' expect: loop 1
' expect: loop 2
' ElseIf and Else with statements on their own line start their branch
a = 2
If a = 1 Then
    WScript.Echo "one"
ElseIf a = 2 Then WScript.Echo "two"
    WScript.Echo "still two"
ElseIf a = 3 Then WScript.Echo "three"
Else WScript.Echo "other"
End If
' expect: two
' expect: still two
a = 9
If a = 1 Then
    WScript.Echo "one"
ElseIf a = 2 Then WScript.Echo "two"
Else WScript.Echo "other"
    WScript.Echo "still other"
End If
' expect: other
' expect: still other
' a comment after Then keeps the block form
If a = 9 Then ' nine
    WScript.Echo "nine"
End If
' expect: nine
