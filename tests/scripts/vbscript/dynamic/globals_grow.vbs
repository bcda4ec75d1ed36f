' A global variable given ByRef to a procedure stays the same variable while the procedure declares hundreds of
' new globals: the module grows, and the parameter still reaches the variable it was given.
Option Explicit
Dim Total

Sub AddGlobals(ByRef Target, Count)
    Dim i
    For i = 1 To Count
        ExecuteGlobal "Dim Neu" & i & " : Neu" & i & " = " & i
    Next
    Target = Target + Count
End Sub

Total = 1
AddGlobals Total, 300
WScript.Echo Total, Eval("Neu1 + Neu64 + Neu65 + Neu300")
ExecuteGlobal "Neu128 = ""hundertachtundzwanzig"""
WScript.Echo Eval("Neu128"), Eval("Neu129")
' expect: 301 430
' expect: hundertachtundzwanzig 129
