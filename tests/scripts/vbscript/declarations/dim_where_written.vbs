' An array declared with bounds exists from the moment its Dim runs; before that the name is Empty.
WScript.Echo TypeName(arr), IsArray(arr)
' expect: Empty 0
Dim arr(3)
WScript.Echo TypeName(arr), UBound(arr)
' expect: Variant() 3
Sub Local()
    WScript.Echo TypeName(inner)
    Dim inner(2)
    WScript.Echo TypeName(inner), UBound(inner)
End Sub
Local
' expect: Empty
' expect: Variant() 2
' ReDim of an array declared with bounds is refused before its new bounds are looked at
On Error Resume Next
ReDim arr("abc")
WScript.Echo Err.Number
' expect: 10
