Register "beispiel.fragen", "Fragen", "FragenInit", "FragenZeile", "FragenErgebnis", False

Dim FragenAnzahl, FragenZeilen

Sub FragenInit()
    FragenAnzahl = 0
    FragenZeilen = 0
End Sub

Sub FragenZeile(Line)
    FragenZeilen = FragenZeilen + 1
    If InStr(Line, "?") > 0 Then FragenAnzahl = FragenAnzahl + 1
End Sub

Sub FragenErgebnis()
    AddCaption "Fragen"
    AddTextValue "Zeilen mit Fragezeichen", FormatCount(FragenAnzahl), -1, 1
    AddTextValue "Anteil", FormatShare(FragenAnzahl, FragenZeilen), -1, 1
End Sub
