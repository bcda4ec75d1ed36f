' VBScript.RegExp: Test, Execute with Matches and SubMatches, Replace with $ references, flags and errors.
' locale: en-US
' expect: IRegExp2 -1 0 0 0
' expect: -1 0
' expect: IMatchCollection2 1 joe@example.com 0
' expect: joe@example.com joe@example.com 0 15
' expect: joe 2 IMatch2 ISubMatches
' expect: ann@test.com ann@test.com 17 12
' expect: ann 2 IMatch2 ISubMatches
' expect: example:joe [joe@example.com] $ $3; test:ann [ann@test.com] $ $3
' expect: x <x | y> y
' expect: ac -1 1
' expect: 0
' expect: 2 2
' expect: -1 0 0
' expect: x-y
' expect: -a-b-c- 4
' expect: -1
' expect: j-a-a1
' expect: a#b#c#
' expect: 6
' expect: pattern error 5020
' expect: pattern error 5019
' expect: pattern error 5018
' expect: pattern error 5021
' expect: catastrophic 28
' expect: 0 0
Dim re, m, ms, s, r
Set re = New RegExp
WScript.Echo TypeName(re), re.Pattern = "", re.Global, re.IgnoreCase, re.Multiline
re.Pattern = "(\w+)@(\w+)\.com"
WScript.Echo re.Test("mail joe@example.com"), re.Test("nothing")
Set ms = re.Execute("joe@example.com, ann@test.com")
WScript.Echo TypeName(ms), ms.Count, ms(0).Value, ms.Item(0).FirstIndex
re.Global = True
For Each m In re.Execute("joe@example.com, ann@test.com")
    WScript.Echo m & "", m.Value, m.FirstIndex, m.Length
    WScript.Echo m.SubMatches(0), m.SubMatches.Count, TypeName(m), TypeName(m.SubMatches)
Next
WScript.Echo re.Replace("joe@example.com; ann@test.com", "$2:$1 [$&] $$ $3")
WScript.Echo re.Replace("x joe@example.com y", "<$`|$'>")
Set re = CreateObject("VBScript.RegExp")
re.Pattern = "a(b)?c"
Set m = re.Execute("ac")(0)
WScript.Echo m.Value, IsEmpty(m.SubMatches(0)), m.SubMatches.Count
re.Pattern = "^line\d$"
WScript.Echo re.Execute("line1" & vbLf & "line2").Count
re.Multiline = True
re.Global = True
WScript.Echo re.Execute("line1" & vbLf & "line2").Count, re.Execute("line1" & vbCrLf & "line2").Count
re.Pattern = "A.C"
re.IgnoreCase = True
WScript.Echo re.Test("xabcx"), re.Test("a" & vbLf & "c"), re.Test("äbc")
re.Pattern = "ä+"
WScript.Echo re.Replace("xÄäÄy", "-")
re.Pattern = "x*"
WScript.Echo re.Replace("abc", "-"), re.Execute("abc").Count
re.Pattern = "\u0041\x42[^]"
WScript.Echo re.Test("ABC")
re.Pattern = "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)"
WScript.Echo re.Replace("abcdefghij", "$10-$1-$11")
re.Pattern = "\d+"
WScript.Echo re.Replace("a1b22c333", "#")
Dim n
n = 0
For Each m In re.Execute("1 22 333")
    n = n + m.Length
Next
WScript.Echo n
On Error Resume Next
re.Pattern = "(unclosed"
r = re.Test("x")
WScript.Echo "pattern error", Err.Number
Err.Clear
re.Pattern = "[unclosed"
r = re.Test("x")
WScript.Echo "pattern error", Err.Number
Err.Clear
re.Pattern = "*"
r = re.Test("x")
WScript.Echo "pattern error", Err.Number
Err.Clear
re.Pattern = "[z-a]"
r = re.Test("x")
WScript.Echo "pattern error", Err.Number
Err.Clear
re.Pattern = "(a+)+$"
re.Global = False
r = re.Test(String(40, "a") & "b")
WScript.Echo "catastrophic", Err.Number
Err.Clear
re.Pattern = "(x+x+)+y"
WScript.Echo re.Test(String(5000, "x")), Err.Number
