' stunden.vbs - activity by hour: how many lines carry a time stamp in each hour of the day, as 24 values in rows
' of four and as a bar that reads like a clock from midnight to midnight.

Register "qm.stunden", "Aktivit" & Chr(228) & "t nach Stunden", "HoursInit", "HoursLine", "HoursSummary", False

Dim HoursCount(23), HoursTotal

Sub HoursInit()
    Dim h
    For h = 0 To 23
        HoursCount(h) = 0
    Next
    HoursTotal = 0
End Sub

Sub HoursLine(Line)
    Dim h
    If Len(Line) = 0 Then Exit Sub
    ParseChatLine Line
    If Len(ChatTime) = 0 Then Exit Sub
    h = (Asc(ChatTime) - 48) * 10 + Asc(Mid(ChatTime, 2, 1)) - 48
    If h < 24 Then
        HoursCount(h) = HoursCount(h) + 1
        HoursTotal = HoursTotal + 1
    End If
End Sub

Sub HoursSummary()
    Dim h, Labels, Values, Colors
    AddCaption "Aktivit" & Chr(228) & "t nach Stunden"
    If HoursTotal = 0 Then
        AddTextValue "Zeilen mit Zeitstempel", "keine", -1, 1
        Exit Sub
    End If
    For h = 0 To 23
        AddTextValue HoursLabel(h), FormatCount(HoursCount(h)) & " (" & FormatShare(HoursCount(h), HoursTotal) & ")", _
                     HoursColor(h), 4
        If h > 0 Then
            Labels = Labels & "|"
            Values = Values & "|"
            Colors = Colors & "|"
        End If
        Labels = Labels & HoursLabel(h)
        Values = Values & HoursCount(h)
        Colors = Colors & HoursColor(h)
    Next
    AddBar Labels, Values, Colors
End Sub

' "07 Uhr"
Function HoursLabel(h)
    HoursLabel = Right("0" & h, 2) & " Uhr"
End Function

' Each hour its own hue, going once round the colour wheel in a day, from blue at midnight; odd hours are paler,
' so that neighbouring pieces of the bar stay apart.
Function HoursColor(h)
    Dim Hue, Sector, f, Hi, Lo, Up, Down
    Hue = ((240 + h * 15) Mod 360) / 60
    Sector = Int(Hue)
    f = Hue - Sector
    If h Mod 2 = 0 Then
        Hi = 220
        Lo = 60
    Else
        Hi = 250
        Lo = 160
    End If
    Up = Int(Lo + (Hi - Lo) * f)
    Down = Int(Hi - (Hi - Lo) * f)
    Select Case Sector
        Case 0: HoursColor = ColorFromRGB(Hi, Up, Lo)
        Case 1: HoursColor = ColorFromRGB(Down, Hi, Lo)
        Case 2: HoursColor = ColorFromRGB(Lo, Hi, Up)
        Case 3: HoursColor = ColorFromRGB(Lo, Down, Hi)
        Case 4: HoursColor = ColorFromRGB(Up, Lo, Hi)
        Case Else: HoursColor = ColorFromRGB(Hi, Lo, Down)
    End Select
End Function
