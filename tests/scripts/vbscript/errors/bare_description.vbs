' Err.Description is the catalogue's text alone; only the message the host shows names the function or variable.
On Error Resume Next
Dim s
s = CStr(Null)
WScript.Echo Err.Number & ": " & Err.Description
' expect: 94: Unzulässige Verwendung von Null
Err.Clear
s = Mid("abc", 0)
WScript.Echo Err.Number & ": " & Err.Description
' expect: 5: Ungültiger Prozeduraufruf oder ungültiges Argument
Err.Clear
Dim d : Set d = CreateObject("Scripting.Dictionary")
d.NoSuchMethod
WScript.Echo Err.Number & ": " & Err.Description
' expect: 438: Das Objekt unterstützt diese Eigenschaft oder Methode nicht
Err.Clear
NotDefined 1
WScript.Echo Err.Number & ": " & Err.Description
' expect: 13: Typen unverträglich
