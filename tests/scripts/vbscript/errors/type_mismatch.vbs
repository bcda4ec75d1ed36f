Dim x : x = "abc" * 2
' expect error 13
