Dim x
x = (1 + 
' expect error 1023
' expect line 2
