Dim x : Set x = New Nowhere
' expect error 506
