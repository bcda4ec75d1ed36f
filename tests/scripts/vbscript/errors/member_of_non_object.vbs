' A member of Nothing or of a value that is no object: the object is required (424), also for a With block.
On Error Resume Next
Dim o, n
Set o = Nothing
n = o.Count
WScript.Echo Err.Number : Err.Clear
' expect: 424
o.Count = 1
WScript.Echo Err.Number : Err.Clear
' expect: 424
n = 42
n.Foo
WScript.Echo Err.Number : Err.Clear
' expect: 424
With 42
    WScript.Echo "body", Err.Number : Err.Clear
End With
' expect: body 424
On Error GoTo 0
With "text"
End With
' expect error 424
' expect line 20
