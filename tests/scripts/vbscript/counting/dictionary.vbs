' Counting with a Dictionary as plugins do, d(k) = d(k) + 1, over keys that look alike: short and long texts with
' the same beginning, a text and a number, keys removed and added again, and a dictionary that grows.
Option Explicit
Dim d, k, i, words, w, total

Set d = CreateObject("Scripting.Dictionary")
words = Split("Eisen Eisenbarren Eisenbarrenhandel Eisenbarrenhandelt eisen 1 1 Eisen Eisenbarrenhandel", " ")
For Each w In words
    d(w) = d(w) + 1
Next
d(1) = d(1) + 10
For Each k In d.Keys
    WScript.Echo "[" & k & "]", TypeName(k), d(k)
Next

' The key just counted, removed, and counted again: it starts from nothing and goes to the end.
d.Remove "Eisen"
d("Eisen") = d("Eisen") + 1
WScript.Echo Join(d.Keys, ","), d("Eisen"), d.Count

' Many keys: the table grows while a key is counted on every round.
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 3000
    d("Wort" & (i Mod 1000)) = d("Wort" & (i Mod 1000)) + 1
    d("immer") = d("immer") + 1
Next
total = 0
For Each k In d
    total = total + d(k)
Next
WScript.Echo d.Count, d("Wort0"), d("Wort999"), d("immer"), total

' Removing most keys and counting again (the table is rebuilt under the last key counted).
For i = 0 To 998
    d.Remove "Wort" & i
Next
d("Wort999") = d("Wort999") + 1
d("Wort5") = d("Wort5") + 1
WScript.Echo d.Count, d("Wort999"), d("Wort5"), d.Exists("Wort6")

' Text comparison: case variants are one key, also for long keys.
Set d = CreateObject("Scripting.Dictionary")
d.CompareMode = 1
For Each w In Split("Hallo HALLO hallo Eisenbarrenhandel EISENBARRENHANDEL", " ")
    d(w) = d(w) + 1
Next
WScript.Echo d.Count, d("hallo"), d("eisenbarrenhandel"), Join(d.Keys, ",")

' A renamed key is found under its new name only.
d.Key("Hallo") = "Tschüss"
d("Tschüss") = d("Tschüss") + 1
WScript.Echo d.Exists("Hallo"), d("TSCHÜSS")
' expect: [Eisen] String 2
' expect: [Eisenbarren] String 1
' expect: [Eisenbarrenhandel] String 2
' expect: [Eisenbarrenhandelt] String 1
' expect: [eisen] String 1
' expect: [1] String 2
' expect: [1] Integer 10
' expect: Eisenbarren,Eisenbarrenhandel,Eisenbarrenhandelt,eisen,1,1,Eisen 1 7
' expect: 1001 3 3 3000 6000
' expect: 3 4 1 0
' expect: 2 3 2 Hallo,Eisenbarrenhandel
' expect: 0 4
