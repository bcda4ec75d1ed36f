' d(k) = d(k) <operator> constant, written as plugins write it, in a procedure and in the module, with what the
' element may hold: nothing yet, a number at the Integer limit, a text, a text that is no number, an object.
Option Explicit

Class Counter
    Public Count, Owner
    ' Reading the value empties the dictionary that holds the counter.
    Public Default Property Get Value()
        If IsObject(Owner) Then Owner.RemoveAll
        Value = Count
    End Property
End Class

Dim Totals, Name
Set Totals = CreateObject("Scripting.Dictionary")

Sub CountWords(Line)
    Dim Counts, Word, Other
    Set Counts = CreateObject("Scripting.Dictionary")
    For Each Word In Split(Line, " ")
        Counts(Word) = Counts(Word) + 1
        Totals(Word) = Totals(Word) + 1
    Next
    Counts("max") = 32767
    Word = "max"
    Counts(Word) = Counts(Word) + 1          ' past Integer: Long
    Counts(Word) = Counts(Word) & "!"        ' a text now
    Other = "eins"
    Counts(Other) = Counts(Word) & ""        ' another key read than written: not the same element
    WScript.Echo Counts("eins"), Counts("zwei"), Counts("max"), TypeName(Counts("max")), Counts.Count
End Sub
CountWords "eins zwei eins"
' expect: 32768! 1 32768! String 3

' An element holding an object: its default value is read and the result stored, as a plain Let does.
Sub ObjectElement()
    Dim Counts, Key, c
    Set Counts = CreateObject("Scripting.Dictionary")
    Set c = New Counter
    c.Count = 41
    Key = "k"
    Counts.Add Key, c
    Set c.Owner = Counts
    Counts(Key) = Counts(Key) + 1
    Set c.Owner = Nothing
    WScript.Echo Counts(Key), TypeName(Counts(Key)), c.Count, Counts.Count
End Sub
ObjectElement
' expect: 42 Integer 41 1

' A text that is no number fails at the operator: the element keeps its text, the key stays.
Sub NoNumber()
    Dim Counts, Key
    Set Counts = CreateObject("Scripting.Dictionary")
    Key = "k"
    Counts(Key) = "abc"
    On Error Resume Next
    Counts(Key) = Counts(Key) * 2
    WScript.Echo Err.Number, Counts(Key), Counts.Count
End Sub
NoNumber
' expect: 13 abc 1

' In the module, with global names.
Name = "eins"
Totals(Name) = Totals(Name) - 1
WScript.Echo Totals("eins"), Totals("zwei"), Totals.Count
' expect: 1 1 2
