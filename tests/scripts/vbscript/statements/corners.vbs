' Corners plugins meet: each line checks one.
WScript.Echo Rnd(0)
' expect: 0.01953125
On Error Resume Next
Call CInt(1)
WScript.Echo "Call CInt", Err.Number : Err.Clear
' expect: Call CInt 458
CLng 2
WScript.Echo "CLng as a statement", Err.Number : Err.Clear
' expect: CLng as a statement 458
Call CStr(1) : Call Len("a")
WScript.Echo "Call CStr, Len", Err.Number : Err.Clear
' expect: Call CStr, Len 0
Dim x
x = Randomize(0)
WScript.Echo "Randomize as a value", Err.Number : Err.Clear
' expect: Randomize as a value 13
Call Randomize()
Call Randomize
WScript.Echo "Call Randomize", Err.Number
' expect: Call Randomize 0
On Error GoTo 0
Function Twice(n)
    Twice = n * 2
End Function
x = (Twice)(21)
WScript.Echo x
' expect: 42
' a script class named like a built-in one does not replace it
Class RegExp
    Public Pattern
End Class
Dim re : Set re = New RegExp
re.Pattern = "x"
WScript.Echo TypeName(re), re.Replace("axb", True), re.Replace("axb", False), re.Test(True)
' expect: IRegExp2 a-1b a0b 0
' o() calls the default member
Class Counter
    Public Default Property Get Value()
        Value = 7
    End Property
End Class
Dim c : Set c = New Counter
WScript.Echo c(), c() + 1
' expect: 7 8
Dim d : Set d = CreateObject("Scripting.Dictionary")
d.Add "k", "v"
WScript.Echo d.Item("k"), d("k")
' expect: v v
