Function Deep(n) : Deep = Deep(n + 1) : End Function
Deep 1
' expect error 28
