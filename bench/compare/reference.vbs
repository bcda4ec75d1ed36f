' reference.vbs - the comparison's reference logic as a VBScript plugin, written the way plugin authors write.
'
' Per line: lines and characters; the speaker (after the last "] " before the first ": ", or after the last blank
' before it) counted in a Dictionary; the words of the message after that ": ", split on blanks, counted in a
' Dictionary; lines per hour from "[HH:". The summary shows the figures as one text, the same text that
' reference.js and reference.py print.

Register "bench.reference.vbs", "Referenz (VBScript)", "RefInit", "RefLine", "RefSummary", False

Dim RefLines, RefChars, RefWords, RefSpeakers, RefWordCounts, RefHours(23)

Sub RefInit()
    Dim h
    RefLines = 0
    RefChars = 0
    RefWords = 0
    Set RefSpeakers = CreateObject("Scripting.Dictionary")
    Set RefWordCounts = CreateObject("Scripting.Dictionary")
    For h = 0 To 23 : RefHours(h) = 0 : Next
End Sub

Sub RefLine(Line)
    Dim Colon, Start, Speaker, Words, Word, i, Hour
    RefLines = RefLines + 1
    RefChars = RefChars + Len(Line)
    Colon = InStr(Line, ": ")
    If Colon > 0 Then
        Start = InStrRev(Line, "] ", Colon)
        If Start > 0 Then
            Start = Start + 2
        Else
            Start = InStrRev(Line, " ", Colon) + 1
        End If
        Speaker = Mid(Line, Start, Colon - Start)
        RefSpeakers(Speaker) = RefSpeakers(Speaker) + 1
        Words = Split(Mid(Line, Colon + 2), " ")
        For i = 0 To UBound(Words)
            Word = Words(i)
            If Len(Word) > 0 Then
                RefWords = RefWords + 1
                RefWordCounts(Word) = RefWordCounts(Word) + 1
            End If
        Next
    End If
    If Left(Line, 1) = "[" And Mid(Line, 4, 1) = ":" Then
        Hour = Mid(Line, 2, 2)
        If IsNumeric(Hour) Then
            Hour = CInt(Hour)
            If Hour >= 0 And Hour <= 23 Then RefHours(Hour) = RefHours(Hour) + 1
        End If
    End If
End Sub

Sub RefSummary()
    Dim Report, Top, i, h
    Report = "lines: " & RefLines & vbCrLf & _
             "characters: " & RefChars & vbCrLf & _
             "words: " & RefWords & vbCrLf & _
             "speakers: " & RefSpeakers.Count & vbCrLf & _
             "distinct words: " & RefWordCounts.Count & vbCrLf & _
             "top speakers:"
    ' TopKeys from include.vbs: the largest counts first, equal counts by name.
    Top = TopKeys(RefSpeakers, 5)
    For i = 0 To UBound(Top)
        If i > 0 Then Report = Report & ","
        Report = Report & " " & Top(i) & " " & RefSpeakers(Top(i))
    Next
    Report = Report & vbCrLf & "lines per hour:"
    For h = 0 To 23
        Report = Report & " " & RefHours(h)
    Next
    AddTextBox "Referenz", Report
End Sub
