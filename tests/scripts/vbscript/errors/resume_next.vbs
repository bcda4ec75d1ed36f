On Error Resume Next
Dim x : x = 1 / 0
WScript.Echo Err.Number, Err.Description, Err.Source
' expect: 11 Division durch Null VBScript-Laufzeitfehler
Err.Clear
WScript.Echo Err.Number
' expect: 0
Sub Fails
    WScript.Echo "before"
    x = CStr(Null)
    WScript.Echo "not reached"
End Sub
Fails
WScript.Echo "after", Err.Number
' expect: before
' expect: after 94
Err.Raise 1000, "Mine", "own error"
WScript.Echo Err.Number, Err.Source, Err.Description
' expect: 1000 Mine own error
' Raise does not clear Err first: what it leaves out keeps the values Err still holds
Err.Raise 13
WScript.Echo Err.Number, Err.Description
' expect: 13 own error
Err.Clear
Err.Raise 13
WScript.Echo Err.Number, Err.Description
' expect: 13 Typen unverträglich
On Error GoTo 0
WScript.Echo Err.Number
' expect: 0
Err.Raise 5
' expect error 5
