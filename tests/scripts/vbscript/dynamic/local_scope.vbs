' Execute and Eval inside a procedure see its locals; ExecuteGlobal works in the global module.
Dim shared : shared = "global"
Sub Work(param)
    Dim mine : mine = 1
    Execute "mine = mine + param"
    WScript.Echo mine, Eval("mine * 10"), Eval("shared")
    ExecuteGlobal "shared = ""from global"""
End Sub
Work 4
WScript.Echo shared
' expect: 5 50 global
' expect: from global
Class Holder
    Private m_v
    Public Function Peek : m_v = 3 : Peek = Eval("m_v + 1") : End Function
End Class
Dim h : Set h = New Holder
WScript.Echo h.Peek
' expect: 4
