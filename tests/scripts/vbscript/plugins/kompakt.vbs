' kompakt.vbs - Fragen, Ausrufe und Links zaehlen; knapp geschrieben, wie es viele Plugins sind
Option Explicit
Dim KF_Fragen, KF_Ausrufe, KF_Links, KF_Laengste, KF_Re : KF_Fragen = 0 : KF_Ausrufe = 0
Register "kompakt.fragen", "Fragen und Ausrufe", "KF_Init", "KF_Zeile", "KF_Summe", False

Sub KF_Init() : KF_Fragen = 0 : KF_Ausrufe = 0 : KF_Links = 0 : KF_Laengste = "" : Set KF_Re = New RegExp : KF_Re.Pattern = "https?://\S+" : KF_Re.Global = True : End Sub
Sub KF_Zeile(s)
    If InStr(s, "?") > 0 Then KF_Fragen = KF_Fragen + 1 Else If InStr(s, "!") > 0 Then KF_Ausrufe = KF_Ausrufe + 1
    KF_Links = KF_Links +_
        KF_Re.Execute(s).Count
    If Len(s) > Len(KF_Laengste) Then KF_Laengste = s End If
End Sub
Function KF_Alle() : KF_Alle = KF_Fragen + KF_Ausrufe : End Function
Function KF_Anteil(n)
    If KF_Alle() = 0 Then KF_Anteil = "-" Else KF_Anteil = FormatPercent(n / KF_Alle(), 0)
End Function
Sub KF_Summe()
    AddCaption "Fragen und Ausrufe"
    AddTextValue "Fragen", KF_Fragen & " (" & KF_Anteil(KF_Fragen) & ")", -1, 2 : AddTextValue "Ausrufe", KF_Ausrufe & " (" & KF_Anteil(KF_Ausrufe) & ")", -1, 2
    If KF_Links = 0 Then
        AddTextValue "Links", "keine", -1, 1
    ElseIf KF_Links = 1 Then AddTextValue "Links", "einer", -1, 1
    Else AddTextValue "Links", KF_Links, -1, 1
    End If
    AddTextBox "L" & Chr(228) & "ngste Zeile", KF_Laengste
End Sub
' line: Wer kommt mit?
' line: Ich!
' line: Schaut mal: http://example.org/a und https://example.org/b
' line: Wirklich?! Jetzt?
' line: ok
' expect: Caption: Fragen und Ausrufe
' expect: Value: Fragen = 2 (67%)
' expect: Value: Ausrufe = 1 (33%)
' expect: Value: Links = 2
' expect: TextBox: Längste Zeile = Schaut mal: http://example.org/a und https://example.org/b
