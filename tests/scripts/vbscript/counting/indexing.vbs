' Array elements and default members read and written through a variable with one subscript, as counting code
' does, including objects whose default member is script code that changes the very variable used as the key.
Option Explicit
Dim a(3), b, i, c, key, e

For i = 0 To 9
    a(i Mod 4) = a(i Mod 4) + 1
Next
WScript.Echo a(0), a(1), a(2), a(3)
b = Array(10, 20, 30)
b(1) = b(1) + b(2)
WScript.Echo Join(b, ",")

Class Counter
    Public Calls
    Public Default Property Get Item(k)
        Calls = Calls + 1
        key = "geändert"
        Item = "Wert von " & k
    End Property
End Class
Set c = New Counter
key = "Schlüssel"
WScript.Echo c(key), key, c.Calls
key = "wieder"
WScript.Echo c("fest") & "/" & key

Sub Count(list, ByRef index)
    list(index) = list(index) + 5
    index = index + 1
End Sub
e = 1
Count b, e
WScript.Echo Join(b, ","), e

On Error Resume Next
WScript.Echo a(4)
WScript.Echo Err.Number
Err.Clear
a(-1) = 1
WScript.Echo Err.Number
' expect: 3 3 2 2
' expect: 10,50,30
' expect: Wert von Schlüssel geändert 1
' expect: Wert von fest/geändert
' expect: 10,55,30 2
' expect: 9
' expect: 9
