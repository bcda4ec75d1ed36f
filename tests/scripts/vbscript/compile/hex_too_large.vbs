x = &H100000000
' expect error 1031
