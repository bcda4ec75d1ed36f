Dim x : x = 5
x.Foo
' expect error 424
