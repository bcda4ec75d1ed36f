' include.vbs - helpers for plugins written in VBScript.
'
' Quillmeter loads this file before every other VBScript plugin, into the same global module, so every plugin
' can call these procedures. Texts here stay plain ASCII: the file is read in the Windows-1252 code page, and
' non-ASCII characters are written with Chr().

' ----------------------------------------------------------------------------------------------------------------
' Splitting a chat line.
'
' ParseChatLine(Line) understands these forms:
'   [23:59:01] [Gilde] Name: Text      time stamp, channel, speaker
'   23:59:01 Name: Text                time stamp without brackets (also 23:59)
'   [23:59] <Name> Text                speaker in angle brackets
'   Name: Text                         speaker only
'   [23:59:01] Name betritt die Welt.  no speaker (system messages and the like)
' It fills ChatTime, ChatChannel, ChatSpeaker and ChatText ("" where the line has none; ChatText is the whole
' rest of the line when there is no speaker) and returns True when the line has a speaker. A speaker written as
' "Name: " must not contain a blank, so "Der Server startet neu: gleich" stays a line without a speaker.
' The result of the last call is kept, so several plugins asking about the same line pay only once.

Dim ChatTime, ChatChannel, ChatSpeaker, ChatText
Dim ChatLastLine, ChatLastHasSpeaker, ChatHaveLast
ChatTime = "" : ChatChannel = "" : ChatSpeaker = "" : ChatText = ""
ChatHaveLast = False

' One regular expression does the work; it always matches. Its groups:
'   1 time in brackets "[12:34:56] " or "[12:34] " (the blank after it is optional), or
'   2 time without brackets "12:34:56 " or "12:34 ";
'   3 channel "[Gilde] ";
'   4, 5 speaker and text of "<Name> Text", or
'   6, 7 speaker and text of "Name: Text" (a name without blanks that does not start with "<"), or
'   8 the text of a line without a speaker.
Dim ChatPattern
Set ChatPattern = New RegExp
ChatPattern.Pattern = "^(?:\[([0-9][0-9]:[0-9][0-9](?::[0-9][0-9])?)\] ?|([0-9][0-9]:[0-9][0-9](?::[0-9][0-9])?) )?" & _
                      "(?:\[([^\]]+)\] ?)?" & _
                      "(?:<([^>]+)> ?([\s\S]*)|([^ <][^ ]*?): ([\s\S]*)|([\s\S]*))$"

Function ParseChatLine(Line)
    If ChatHaveLast Then
        If Line = ChatLastLine Then
            ParseChatLine = ChatLastHasSpeaker
            Exit Function
        End If
    End If
    Dim Parts
    Set Parts = ChatPattern.Execute(Line)(0).SubMatches
    ' Groups that took no part are Empty, so joining the alternatives gives the one that matched.
    ChatTime = Parts(0) & Parts(1)
    ChatChannel = "" & Parts(2)
    ChatSpeaker = Parts(3) & Parts(5)
    ChatText = Parts(4) & Parts(6) & Parts(7)
    ChatLastLine = Line
    ChatLastHasSpeaker = (Len(ChatSpeaker) > 0)
    ChatHaveLast = True
    ParseChatLine = ChatLastHasSpeaker
End Function

' ----------------------------------------------------------------------------------------------------------------
' Counting.

' The number of words in Text: pieces between blanks that are not empty.
Function CountWords(Text)
    Dim n, Part
    If Len(Text) = 0 Then
        CountWords = 0
        Exit Function
    End If
    If InStr(" " & Text & " ", "  ") = 0 Then
        ' The usual case: one blank between words, none at the ends (so no two blanks meet once the text has a
        ' blank on either side).
        CountWords = Len(Text) - Len(Replace(Text, " ", "")) + 1
        Exit Function
    End If
    n = 0
    For Each Part In Split(Text, " ")
        If Len(Part) > 0 Then n = n + 1
    Next
    CountWords = n
End Function

' Adds one to the count of Key in a Scripting.Dictionary.
Sub CountKey(Dict, Key)
    If Dict.Exists(Key) Then
        Dict.Item(Key) = Dict.Item(Key) + 1
    Else
        Dict.Add Key, 1
    End If
End Sub

' The keys of a Scripting.Dictionary with the N largest counts, largest first; equal counts are ordered by key.
' Returns an array (empty when the dictionary is empty or N < 1).
Function TopKeys(Dict, N)
    Dim TopKey(), TopCount(), Found, Key, Count, i
    Found = 0
    If N < 1 Or Dict.Count = 0 Then
        TopKeys = Array()
        Exit Function
    End If
    ReDim TopKey(N - 1)
    ReDim TopCount(N - 1)
    For Each Key In Dict.Keys
        Count = Dict.Item(Key)
        If Found < N Then
            i = Found
            Found = Found + 1
        ElseIf RanksBefore(Count, Key, TopCount(N - 1), TopKey(N - 1)) Then
            i = N - 1
        Else
            i = -1
        End If
        If i >= 0 Then
            ' Move the entries that rank after this one down by one place.
            Do While i > 0
                If Not RanksBefore(Count, Key, TopCount(i - 1), TopKey(i - 1)) Then Exit Do
                TopKey(i) = TopKey(i - 1)
                TopCount(i) = TopCount(i - 1)
                i = i - 1
            Loop
            TopKey(i) = Key
            TopCount(i) = Count
        End If
    Next
    ReDim Preserve TopKey(Found - 1)
    TopKeys = TopKey
End Function

Function RanksBefore(CountA, KeyA, CountB, KeyB)
    If CountA <> CountB Then
        RanksBefore = (CountA > CountB)
    Else
        RanksBefore = (KeyA < KeyB)
    End If
End Function

' ----------------------------------------------------------------------------------------------------------------
' Showing numbers the German way.

' 1234567 -> "1.234.567"
Function FormatCount(Number)
    Dim Digits, Result
    Digits = CStr(Fix(Abs(Number)))
    Result = ""
    Do While Len(Digits) > 3
        Result = "." & Right(Digits, 3) & Result
        Digits = Left(Digits, Len(Digits) - 3)
    Loop
    If Number < 0 Then Digits = "-" & Digits
    FormatCount = Digits & Result
End Function

' A ratio with Decimals places and a decimal comma; a half goes to the even neighbour, as everywhere in
' Quillmeter. FormatDecimal(1, 8, 2) -> "0,12"
Function FormatDecimal(Numerator, Denominator, Decimals)
    Dim Scale, Scaled, Fraction
    Scale = 10 ^ Decimals
    If Denominator = 0 Then
        Scaled = 0
    Else
        Scaled = RoundHalfEven(Numerator * Scale / Denominator)
    End If
    If Decimals = 0 Then
        FormatDecimal = FormatCount(Scaled)
    Else
        Fraction = CStr(Scaled - Int(Scaled / Scale) * Scale)
        FormatDecimal = FormatCount(Int(Scaled / Scale)) & "," & String(Decimals - Len(Fraction), "0") & Fraction
    End If
End Function

' "12,5 %" for 1 of 8
Function FormatShare(Part, Total)
    FormatShare = FormatDecimal(Part * 100, Total, 1) & " %"
End Function

Function RoundHalfEven(x)
    Dim Down, Diff
    Down = Int(x)
    Diff = x - Down
    If Diff > 0.5 Or (Diff = 0.5 And Down - 2 * Int(Down / 2) <> 0) Then
        RoundHalfEven = Down + 1
    Else
        RoundHalfEven = Down
    End If
End Function

' ----------------------------------------------------------------------------------------------------------------
' Colours, as the display methods take them: blue * 65536 + green * 256 + red.

' 24 colours that are easy to tell apart, for colour keys and bar pieces. PaletteColor(i) repeats after 24.
Dim ChatPalette
ChatPalette = Array( _
    ColorFromRGB(230, 25, 75), ColorFromRGB(60, 180, 75), ColorFromRGB(67, 99, 216), ColorFromRGB(245, 130, 49), _
    ColorFromRGB(145, 30, 180), ColorFromRGB(66, 212, 244), ColorFromRGB(240, 50, 230), ColorFromRGB(191, 239, 69), _
    ColorFromRGB(70, 153, 144), ColorFromRGB(154, 99, 36), ColorFromRGB(255, 225, 25), ColorFromRGB(128, 0, 0), _
    ColorFromRGB(0, 0, 117), ColorFromRGB(128, 128, 0), ColorFromRGB(250, 190, 212), ColorFromRGB(170, 255, 195), _
    ColorFromRGB(220, 190, 255), ColorFromRGB(255, 216, 177), ColorFromRGB(27, 158, 119), ColorFromRGB(217, 95, 2), _
    ColorFromRGB(117, 112, 179), ColorFromRGB(231, 41, 138), ColorFromRGB(102, 166, 30), ColorFromRGB(230, 171, 2))

Function PaletteColor(Index)
    PaletteColor = ChatPalette(((Index Mod 24) + 24) Mod 24)
End Function

' The colour of "the rest" in keys and bars: a neutral grey.
Function RestColor()
    RestColor = ColorFromRGB(160, 160, 160)
End Function

Function ColorFromRGB(Red, Green, Blue)
    ColorFromRGB = CLng(Blue) * 65536 + CLng(Green) * 256 + CLng(Red)
End Function

' A bar list ("a|b|c") must not hold "|" inside one item.
Function BarItem(Text)
    BarItem = Replace(CStr(Text), "|", "/")
End Function
