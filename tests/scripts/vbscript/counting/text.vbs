' Taking a line apart as the include script does: blanks counted with Replace, groups of a regular expression read
' through SubMatches, again and again from the same match.
Option Explicit
Dim re, m, s1, s2, p, out, ms

WScript.Echo Len(Replace("a b  c ", " ", "")), "[" & Replace("a b", " ", "_") & "]", "[" & Replace("", " ", "") & "]"
WScript.Echo "[" & Replace("abcabc", "b", "") & "]", Replace("Größe", "ö", "oe"), Replace("äöä", "ä", "a")
WScript.Echo "[" & Replace("a a a", " ", "", 2) & "]", "[" & Replace("a a a", " ", "", 1, 1) & "]"
WScript.Echo "[" & Replace("xAxa", "a", "-", 1, -1, 1) & "]", "[" & Replace("keine", " ", "") & "]"

Set re = New RegExp
re.Pattern = "^(\d+)(x)?(\w*)$"
Set m = re.Execute("12abc")(0)
Set s1 = m.SubMatches
Set s2 = m.SubMatches
WScript.Echo s1.Count, s1(0), IsEmpty(s1(1)), s1(2), s2(0)
WScript.Echo TypeName(s2), m.Value, m.FirstIndex, m.Length
out = ""
For Each p In m.SubMatches
    out = out & "[" & p & "]"
Next
WScript.Echo out, m.SubMatches(2)

re.Global = True
re.Pattern = "a(b)?"
Set ms = re.Execute("xab a ab")
out = ""
For Each m In ms
    out = out & m.Value & "@" & m.FirstIndex & "=" & m.SubMatches(0) & " "
Next
WScript.Echo ms.Count, out
re.Pattern = "x*"
WScript.Echo re.Execute("ab").Count

' Parts of a line are values of their own: changing a part, or the line, changes nothing else.
Dim line, part, pieces
line = "[12:00] Anna: Hallo Welt"
part = Mid(line, 9, 4)
pieces = Split(line, " ")
part = part & "!"
pieces(1) = pieces(1) & "?"
WScript.Echo line, part, pieces(1), Left(pieces(2), 3), Right(Mid(line, 15), 4), Len(Mid(Mid(line, 9), 7, 5))
line = "neu"
WScript.Echo part, pieces(3), pieces(2), UCase(Mid("abcdef", 2, 2)), Mid("abc", 4) = "", Left("", 0) = ""
' expect: 3 [a_b] []
' expect: [acac] Groeße aöa
' expect: [aa] [aa a]
' expect: [x-x-] [keine]
' expect: 3 12 -1 abc 12
' expect: ISubMatches 12abc 0 5
' expect: [12][][abc] abc
' expect: 3 ab@1=b a@4= ab@6=b 
' expect: 3
' expect: [12:00] Anna: Hallo Welt Anna! Anna:? Hal Welt 5
' expect: Anna! Welt Hallo BC -1 -1
