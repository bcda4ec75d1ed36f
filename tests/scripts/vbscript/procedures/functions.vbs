Function Fact(n)
    If n <= 1 Then
        Fact = 1
    Else
        Fact = n * Fact(n - 1)
    End If
End Function
WScript.Echo Fact(10)
' expect: 3628800
Function Early(x)
    Early = "start"
    If x Then Exit Function
    Early = "end"
End Function
WScript.Echo Early(True), Early(False)
' expect: start end
Sub NoArgs
    WScript.Echo "called"
End Sub
NoArgs
Call NoArgs()
Call NoArgs
' expect: called
' expect: called
' expect: called
Function Twice(s) : Twice = s & s : End Function
WScript.Echo Twice("ab")
' expect: abab
Private Function Hidden() : Hidden = 42 : End Function
Public Sub Shown() : WScript.Echo Hidden : End Sub
Shown
' expect: 42
