' Err.Raise takes VBScript numbers 1..65535; COM status codes of VBScript's own facility and well-known COM errors
' become their VBScript numbers, other status codes (vbObjectError + n) stay; 0 and larger numbers are invalid (5).
On Error Resume Next
Sub Try(number)
    On Error Resume Next
    Err.Clear
    Err.Raise number
    WScript.Echo Err.Number & " " & Err.Description
End Sub
Try &h80070057&
' expect: 5 Ungültiger Prozeduraufruf oder ungültiges Argument
Try &h800A000D&
' expect: 13 Typen unverträglich
Try &h80020005&
' expect: 13 Typen unverträglich
Try &h8007000E&
' expect: 7 Nicht genügend Arbeitsspeicher
Try 65536
' expect: 5 Ungültiger Prozeduraufruf oder ungültiges Argument
Try 0
' expect: 5 Ungültiger Prozeduraufruf oder ungültiges Argument
Try vbObjectError + 7
' expect: -2147221497 Unbekannter Laufzeitfehler
Try 1000
' expect: 1000 Unbekannter Laufzeitfehler
' What Raise leaves out keeps the values Err still holds; Clear empties them.
Err.Clear
Err.Raise 1000, "Mein Plugin", "eigener Fehler", "hilfe.chm", 7
Err.Raise 6
WScript.Echo Err.Number, Err.Source, Err.Description, Err.HelpFile, Err.HelpContext
' expect: 6 Mein Plugin eigener Fehler hilfe.chm 7
Err.Clear
WScript.Echo Err.Number, "[" & Err.Source & Err.Description & Err.HelpFile & "]", Err.HelpContext
' expect: 0 [] 0
Err.Raise 6
WScript.Echo Err.Number, Err.Source, Err.Description
' expect: 6 VBScript-Laufzeitfehler Überlauf
Err.Clear
Err.Description = "vorher gesetzt"
Err.Raise 9
WScript.Echo Err.Number, Err.Description
' expect: 9 vorher gesetzt
