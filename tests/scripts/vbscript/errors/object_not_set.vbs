' A member of Nothing: the object is required (VBScript does not say "not set" here)
Dim x : Set x = Nothing
x.Foo
' expect error 424
