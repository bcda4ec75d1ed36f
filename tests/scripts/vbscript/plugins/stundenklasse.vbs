' ---------------------------------------------------------------------------
'  Stundenklasse.vbs  -  Aktivitaet nach Tageszeit, als Klasse geschrieben
' ---------------------------------------------------------------------------
Option Explicit

Class Tageszeiten

    Private Zaehler(3)      ' Nacht, Morgen, Mittag, Abend
    Private mUngueltig

    Private Sub Class_Initialize()
        Dim i
        For i = 0 To 3 : Zaehler(i) = 0 : Next
        mUngueltig = 0
    End Sub

    Public Sub Zaehle(Stunde)
        Select Case Stunde
            Case 0, 1, 2, 3, 4, 5:   Zaehler(0) = Zaehler(0) + 1
            Case 6 To 11:            Zaehler(1) = Zaehler(1) + 1
            Case 12 To 17:           Zaehler(2) = Zaehler(2) + 1
            Case Is >= 18:           Zaehler(3) = Zaehler(3) + 1
        End Select
    End Sub

    Public Sub Ungueltig() : mUngueltig = mUngueltig + 1 : End Sub

    Public Property Get Anzahl(i)
        Anzahl = Zaehler(i)
    End Property

    Public Property Get Fehlerhaft() : Fehlerhaft = mUngueltig : End Property

    Public Function Name(i)
        Name = Array("Nacht", "Morgen", "Mittag", "Abend")(i)
    End Function

End Class

Dim TZ

Register "beispiel.tageszeit", "Tageszeiten", "TZ_Start", "TZ_Zeile", "TZ_Ende", False

Sub TZ_Start() : Set TZ = New Tageszeiten : End Sub

Sub TZ_Zeile(ByVal Zeile)
    Dim Stunde
    If Left(Zeile, 1) <> "[" Then Exit Sub
    ' Zeitstempel wie [hh:mm:ss]; kaputte Stempel zaehlen als ungueltig
    On Error Resume Next
    Stunde = CInt(Mid(Zeile, 2, 2))
    If Err.Number <> 0 Then
        TZ.Ungueltig
        Err.Clear
        Exit Sub
    End If
    On Error GoTo 0
    TZ.Zaehle Stunde
End Sub

Sub TZ_Ende()
    Dim i, Beschriftung, Werte
    AddCaption "Aktivit" & Chr(228) & "t nach Tageszeit"
    For i = 0 To 3
        AddTextValue TZ.Name(i), TZ.Anzahl(i), -1, 4
        Beschriftung = Beschriftung & TZ.Name(i) & IIf(i < 3, "|", "")
        Werte = Werte & TZ.Anzahl(i) & IIf(i < 3, "|", "")
    Next
    AddBar Beschriftung, Werte, ""
    If TZ.Fehlerhaft > 0 Then AddTextBox "Hinweis", TZ.Fehlerhaft & " Zeile(n) mit ungueltiger Uhrzeit"
End Sub

' VBScript kennt kein IIf, also selbst schreiben
Function IIf(Bedingung, Ja, Nein)
    If Bedingung Then IIf = Ja Else IIf = Nein
End Function
' line: [00:15:00] Nachteule: noch wach?
' line: [07:30:12] Frueh: Morgen!
' line: [13:00:00] Mia: Mahlzeit
' line: [13:05:00] Tom: Mahlzeit
' line: [xx:00:00] Kaputt: ???
' line: [22:10:00] Mia: Gute Nacht
' line: Ohne Zeitstempel
' expect: Caption: Aktivität nach Tageszeit
' expect: Value: Nacht = 1
' expect: Value: Morgen = 1
' expect: Value: Mittag = 2
' expect: Value: Abend = 1
' expect: Bar: Nacht|Morgen|Mittag|Abend = 1|1|2|1
' expect: TextBox: Hinweis = 1 Zeile(n) mit ungueltiger Uhrzeit
