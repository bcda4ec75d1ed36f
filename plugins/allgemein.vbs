' allgemein.vbs - general figures of the log: lines, empty lines, characters, words, the average line length,
' and the first and last time stamp.
'
' Characters are counted without the line ends; the average is taken over the lines that are not empty. Words are
' the pieces between blanks in the part of a line after its time stamp, channel and speaker (see ParseChatLine
' in include.vbs).

Register "qm.allgemein", "Allgemeine Werte", "GeneralInit", "GeneralLine", "GeneralSummary", False

Dim GeneralLines, GeneralEmptyLines, GeneralChars, GeneralWords, GeneralFirstTime, GeneralLastTime

Sub GeneralInit()
    GeneralLines = 0
    GeneralEmptyLines = 0
    GeneralChars = 0
    GeneralWords = 0
    GeneralFirstTime = ""
    GeneralLastTime = ""
End Sub

Sub GeneralLine(Line)
    Dim n
    GeneralLines = GeneralLines + 1
    n = Len(Line)
    If n = 0 Then
        GeneralEmptyLines = GeneralEmptyLines + 1
        Exit Sub
    End If
    GeneralChars = GeneralChars + n
    ParseChatLine Line
    If Len(ChatTime) > 0 Then
        If Len(GeneralFirstTime) = 0 Then GeneralFirstTime = ChatTime
        GeneralLastTime = ChatTime
    End If
    GeneralWords = GeneralWords + CountWords(ChatText)
End Sub

Sub GeneralSummary()
    AddCaption "Allgemeine Werte"
    AddTextValue "Zeilen", FormatCount(GeneralLines), -1, 2
    AddTextValue "Leere Zeilen", FormatCount(GeneralEmptyLines), -1, 2
    AddTextValue "Zeichen", FormatCount(GeneralChars), -1, 2
    AddTextValue "W" & Chr(246) & "rter", FormatCount(GeneralWords), -1, 2
    AddTextValue "Durchschnittliche Zeilenl" & Chr(228) & "nge", _
                 FormatDecimal(GeneralChars, GeneralLines - GeneralEmptyLines, 1) & " Zeichen", -1, 2
    AddTextValue "Zeitraum", GeneralTimeSpan(), -1, 2
    AddTextValue "Erster Zeitstempel", GeneralTimeOrNone(GeneralFirstTime), -1, 2
    AddTextValue "Letzter Zeitstempel", GeneralTimeOrNone(GeneralLastTime), -1, 2
End Sub

Function GeneralTimeOrNone(Stamp)
    If Len(Stamp) = 0 Then
        GeneralTimeOrNone = "(keiner)"
    Else
        GeneralTimeOrNone = Stamp
    End If
End Function

' "23:59:01 - 00:14:12", or "(keiner)" when the log has no time stamp.
Function GeneralTimeSpan()
    If Len(GeneralFirstTime) = 0 Then
        GeneralTimeSpan = "(keiner)"
    Else
        GeneralTimeSpan = GeneralFirstTime & " - " & GeneralLastTime
    End If
End Function
