Dim x : Set x = 5
' expect error 424
