NotThere 1
' expect error 13
