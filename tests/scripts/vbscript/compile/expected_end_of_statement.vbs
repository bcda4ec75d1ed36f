Dim x x
' expect error 1025
