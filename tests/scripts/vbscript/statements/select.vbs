Function Kind(v)
    Select Case v
        Case 1, 2
            Kind = "small"
        Case 3 To 5
            Kind = "medium"
        Case "x"
            Kind = "letter"
        Case Is > 100
            Kind = "huge"
        Case Else
            Kind = "other"
    End Select
End Function
WScript.Echo Kind(1), Kind(4), Kind(500), Kind("x"), Kind(50)
' expect: small medium huge letter other
Select Case "b"
    Case "a" : WScript.Echo "A"
    Case "b" : WScript.Echo "B"
End Select
' expect: B
