Dim a()
ReDim a(2000000000)
' expect error 7
