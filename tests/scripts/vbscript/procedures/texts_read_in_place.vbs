' Built-ins read a procedure's own text variables in place, without a copy. Whatever runs while such a call
' takes its arguments (a default property, Eval, an error) must leave the variable and the call's result sound.
Option Explicit

Dim Shared
Shared = "Anna: " & "hallo welt" ' made at run time: the variable holds the only reference

Class Meddler
    ' Reading the default value reassigns the global text.
    Public Default Property Get Value()
        Shared = "ganz" & "neu"
        Value = 1
    End Property
End Class

Class KeyKeeper
    Private m_Keys
    Private Sub Class_Initialize() : m_Keys = "" : End Sub
    Public Property Let Item(key, value) : m_Keys = m_Keys & key & "=" & value & ";" : End Property
    Public Property Get Keys() : Keys = m_Keys : End Property
    Public Sub Store(text)
        Dim key
        key = Left(text, 4)
        Item(key) = Len(text)
        key = "xxxx"
        Item(key) = 0
    End Sub
End Class

' s is the global itself (ByRef): the meddler frees the text s held while Mid's arguments are worked out.
Sub ReadShared(s)
    Dim m : Set m = New Meddler
    WScript.Echo Len(Mid(s, m + 1, 4)), s
End Sub
ReadShared Shared
' expect: 4 ganzneu

' The procedure's own variable, with the same meddler between its load and the call.
Sub ReadOwn()
    Dim t, m
    t = "Anna: " & "hallo welt"
    Set m = New Meddler
    WScript.Echo Mid(t, m + 1, 4), InStr(t, ": ")
End Sub
ReadOwn
' expect: nna: 5

' Eval runs in the caller's scope and may assign the variable being read.
Function Change(ByRef x)
    x = "anders" & ""
    Change = "d"
End Function
Sub EvalInside()
    Dim t
    t = "Anna: " & "hallo welt"
    WScript.Echo InStr(t, Eval("Change(t)")) >= 0, t
End Sub
EvalInside
' expect: -1 anders

' An error inside the built-in, caught here and in the caller.
Function Bad(t)
    Bad = Mid(t, 0)
End Function
Sub Errors()
    Dim t, r
    t = "Anna: " & "hallo welt"
    On Error Resume Next
    r = Mid(t, "abc")
    WScript.Echo Err.Number, t
    Err.Clear
    r = Bad(t)
    WScript.Echo Err.Number, t
End Sub
Errors
' expect: 13 Anna: hallo welt
' expect: 5 Anna: hallo welt

' A key read in place that a Property Let keeps, and words that outlive the line they were split from.
Sub Keys()
    Dim keeper, line, words, word, counts
    Set keeper = New KeyKeeper
    keeper.Store "Berta: guten Morgen"
    WScript.Echo keeper.Keys
    Set counts = CreateObject("Scripting.Dictionary")
    line = "eins zwei eins"
    words = Split(line, " ")
    line = "vorbei"
    For Each word In words
        counts(word) = counts(word) + 1
    Next
    word = "drei"
    WScript.Echo Join(counts.Keys(), ","), counts("eins"), line
End Sub
Keys
' expect: Bert=19;xxxx=0;
' expect: eins,zwei 2 vorbei
