' A statement and the End of its block may share a line.
Sub Hallo()
    WScript.Echo "hi" End Sub
Sub Kurz() WScript.Echo "kurz" End Sub
Function Doppelt(a) Doppelt = a * 2 End Function
Sub Leer() End Sub
Hallo
Kurz
Leer
WScript.Echo Doppelt(21)
' expect: hi
' expect: kurz
' expect: 42
If True Then WScript.Echo "a" End If
' expect: a
If 1 > 0 Then
    WScript.Echo "b" End If
' expect: b
Dim d : Set d = CreateObject("Scripting.Dictionary")
With d
    .Add "k", 1 End With
WScript.Echo d.Count
' expect: 1
