' Every built-in object checks how many arguments a member is given (450 when they do not fit) before the member
' runs; a member the object does not have, or assigning one that cannot be assigned, is 438.
On Error Resume Next
Dim d, re, m, fso, x
Set d = CreateObject("Scripting.Dictionary")
Set re = New RegExp
re.Pattern = "(b)"
Set m = re.Execute("abc")(0)
Sub Try(label)
    WScript.Echo label & " " & Err.Number
    Err.Clear
End Sub
d.Add "k"                   : Try "Dictionary.Add with one"
d.Add "k", 1                : Try "Dictionary.Add with two"
x = d.Exists()              : Try "Dictionary.Exists with none"
x = d.Count(1)              : Try "Dictionary.Count with one"
d.CompareMode(1) = 1        : Try "Dictionary.CompareMode = with one"
d.Item("k", 2) = 3          : Try "Dictionary.Item = with two"
d.Add = 1                   : Try "Dictionary.Add assigned"
x = d.Nope                  : Try "Dictionary.Nope"
x = re.Test()               : Try "RegExp.Test with none"
x = re.Replace("a")         : Try "RegExp.Replace with one"
re.Global(1) = True         : Try "RegExp.Global = with one"
x = m.Value(1)              : Try "Match.Value with one"
x = m.SubMatches(0, 1)      : Try "Match.SubMatches with two"
x = m.SubMatches(0)         : Try "Match.SubMatches with one"
x = m.SubMatches.Item()     : Try "SubMatches.Item with none"
x = re.Execute("b").Count() : Try "Matches.Count with none"
Err.Raise                   : Try "Err.Raise with none"
Err.Raise 1, 2, 3, 4, 5, 6  : Try "Err.Raise with six"
x = Err.Number(1)           : Try "Err.Number with one"
WScript.Echo x, m.SubMatches(0)
' expect: Dictionary.Add with one 450
' expect: Dictionary.Add with two 0
' expect: Dictionary.Exists with none 450
' expect: Dictionary.Count with one 450
' expect: Dictionary.CompareMode = with one 450
' expect: Dictionary.Item = with two 450
' expect: Dictionary.Add assigned 438
' expect: Dictionary.Nope 438
' expect: RegExp.Test with none 450
' expect: RegExp.Replace with one 450
' expect: RegExp.Global = with one 450
' expect: Match.Value with one 450
' expect: Match.SubMatches with two 450
' expect: Match.SubMatches with one 0
' expect: SubMatches.Item with none 450
' expect: Matches.Count with none 0
' expect: Err.Raise with none 450
' expect: Err.Raise with six 450
' expect: Err.Number with one 450
' expect: 1 b
