' Words split from lines made at run time share the line's storage, which must live exactly as long as the last
' word or array that holds a part of it.
Option Explicit

Dim Line, Words, Kept, Copy, i, Text, Counts

Line = "eins zwei" & " drei  vier "   ' made at run time: no constant holds it
Words = Split(Line, " ")
Line = Empty                          ' the array is the line's last holder now
WScript.Echo UBound(Words), Join(Words, "|")
' expect: 5 eins|zwei|drei||vier|

Kept = Words(2)                       ' a word outlives its array
Copy = Words                          ' an array copy
Words(0) = "null"                     ' writing one element
ReDim Preserve Words(1)               ' and dropping the rest
WScript.Echo Join(Words, "|"), Join(Copy, "|"), Kept
' expect: null|zwei eins|zwei|drei||vier| drei
Words = Empty : Copy = Empty
WScript.Echo Kept & "!"
' expect: drei!

' Lines as a plugin sees them: the counts stay right while the arrays come and go.
Set Counts = CreateObject("Scripting.Dictionary")
For i = 1 To 200
    Text = "wort" & (i Mod 3) & " wort" & (i Mod 2) & " ende"
    For Each Kept In Split(Text)
        Counts(Kept) = Counts(Kept) + 1
    Next
Next
WScript.Echo Counts("wort0"), Counts("wort1"), Counts("wort2"), Counts("ende")
' expect: 166 167 67 200

' Walking the words with an index in a procedure: its variable takes each word in turn, from one line and then
' from the next, and keeps the last one after the lines and arrays are gone.
Function LastWord(Lines)
    Dim Line, Words, Word, Seen, i
    For Each Line In Lines
        Words = Split(Line)
        For i = 0 To UBound(Words)
            Word = Words(i)
            Seen = Seen & "[" & Word & "]"
        Next
    Next
    Words = Empty : Line = Empty : Lines = Empty
    LastWord = Seen & " " & Word
End Function
WScript.Echo LastWord(Array("ab cd" & " ", "ef" & " gh"))
' expect: [ab][cd][][ef][gh] gh
