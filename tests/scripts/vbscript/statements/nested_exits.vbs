' Exit For inside a Do leaves only the For; Exit Do inside a For leaves the Do.
Dim i, j, log
Do
    For i = 1 To 5
        If i = 2 Then Exit For
    Next
    log = log & "for" & i & " "
    j = j + 1
    If j = 2 Then Exit Do
Loop
WScript.Echo log & j
' expect: for2 for2 2
Function FindFirst(arr, wanted)
    Dim k
    FindFirst = -1
    For k = 0 To UBound(arr)
        Do While True
            If arr(k) = wanted Then
                FindFirst = k
                Exit Function
            End If
            Exit Do
        Loop
    Next
End Function
WScript.Echo FindFirst(Array("a", "b", "c"), "b"), FindFirst(Array("a"), "z")
' expect: 1 -1
