Loop
' expect error 1038
