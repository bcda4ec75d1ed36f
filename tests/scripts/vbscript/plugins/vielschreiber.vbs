'==============================================================================
' Vielschreiber.vbs
' Zaehlt, wer im Chat wie viele Zeilen und Woerter schreibt.
'
' Autor:   Tobias
' Version: 1.3
'==============================================================================

Option Explicit

Register "tobias.vielschreiber", "Vielschreiber", "VS_Init", "VS_Zeile", "VS_Ergebnis", False


Dim VS_Zeilen        ' Sprecher -> Anzahl Zeilen
Dim VS_Woerter       ' Sprecher -> Anzahl Woerter
Dim VS_Muster        ' erkennt "[hh:mm:ss] Name: Text"
Dim VS_Gesamt


Sub VS_Init()

    Set VS_Zeilen = CreateObject("Scripting.Dictionary")
    Set VS_Woerter = CreateObject("Scripting.Dictionary")
    VS_Zeilen.CompareMode = vbTextCompare
    VS_Woerter.CompareMode = vbTextCompare

    Set VS_Muster = New RegExp
    VS_Muster.Pattern = "^\[(\d\d):(\d\d)(?::\d\d)?\] ([^:]+): (.*)$"
    VS_Muster.IgnoreCase = True

    VS_Gesamt = 0

End Sub


Sub VS_Zeile(Zeile)

    Dim Treffer, Name, Text

    If Not VS_Muster.Test(Zeile) Then Exit Sub

    Set Treffer = VS_Muster.Execute(Zeile)(0)
    Name = Trim(Treffer.SubMatches(2))
    Text = Treffer.SubMatches(3)

    If VS_Zeilen.Exists(Name) Then
        VS_Zeilen(Name) = VS_Zeilen(Name) + 1
        VS_Woerter(Name) = VS_Woerter(Name) + UBound(Split(Text, " ")) + 1
    Else
        VS_Zeilen.Add Name, 1
        VS_Woerter.Add Name, UBound(Split(Text, " ")) + 1
    End If

    VS_Gesamt = VS_Gesamt + 1

End Sub


Sub VS_Ergebnis()

    Dim Name, Namen, Werte

    AddCaption "Vielschreiber"

    If VS_Gesamt = 0 Then
        AddTextValue "Chatzeilen", "keine", -1, 1
        Exit Sub
    End If

    For Each Name In VS_Zeilen.Keys
        AddTextValue Name, VS_Zeilen(Name) & " Zeilen, " & VS_Woerter(Name) & " Woerter", -1, 1
        If Namen <> "" Then Namen = Namen & "|" : Werte = Werte & "|"
        Namen = Namen & Name
        Werte = Werte & VS_Zeilen(Name)
    Next

    AddBar Namen, Werte, ""
    AddTextValue "Zusammen", VS_Gesamt & " Zeilen", -1, 1

End Sub
' line: [12:00:01] Anna: Hallo zusammen
' line: [12:00:05] Bernd: Hi Anna, wie geht es dir?
' line: Server: Neustart in 5 Minuten
' line: [12:01:00] anna: Gut, danke
' line: [12:01:30] Bernd: Schoen
' line:
' expect: Caption: Vielschreiber
' expect: Value: Anna = 2 Zeilen, 4 Woerter
' expect: Value: Bernd = 2 Zeilen, 7 Woerter
' expect: Bar: Anna|Bernd = 2|2
' expect: Value: Zusammen = 4 Zeilen
