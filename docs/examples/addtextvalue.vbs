Register "beispiel.textvalue", "AddTextValue", "", "", "TextValueSummary", False

Sub TextValueSummary()
    ' Zwei Eintraege je Zeile, ohne Farbfeld
    AddTextValue "Zeilen", "3.000", -1, 2
    AddTextValue "Leere Zeilen", "37", -1, 2
    AddTextValue "Zeichen", "198.514", -1, 2
    ' Ein Eintrag je Zeile, mit Farbfeld
    AddTextValue "1. Anna", "120 (12,0 %)", RGB(230, 25, 75), 1
    AddTextValue "2. Bernd", "95 (9,5 %)", RGB(60, 180, 75), 1
    ' Vier Eintraege je Zeile, mit Farbfeldern
    AddTextValue "00 Uhr", "12", RGB(67, 99, 216), 4
    AddTextValue "01 Uhr", "7", RGB(245, 130, 49), 4
    AddTextValue "02 Uhr", "3", RGB(145, 30, 180), 4
    AddTextValue "03 Uhr", "", RGB(66, 212, 244), 4
End Sub
