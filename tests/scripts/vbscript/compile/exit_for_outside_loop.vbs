Do
    Exit Do
Loop
Exit For
' expect error 1039
' expect line 4
