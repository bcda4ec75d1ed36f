' Calls every built-in function of the library and prints one line each; runs unchanged in quillmeter-script and
' in the Windows host (cscript). The clock and random functions print only their subtype, so every line is stable.
' locale: en-US
' expect: Asc("A") => [65] Integer
' expect: AscB("A") => [65] Integer
' expect: AscW("A") => [65] Integer
' expect: Chr(66) => [B] String
' expect: ChrB(66) => [B] String
' expect: ChrW(8364) = Chr(128) => [True] Boolean
' expect: InStr(2, "abcabc", "b") => [2] Long
' expect: InStrB("abc", "b") => [3] Long
' expect: InStrRev("abcabc", "b") => [5] Long
' expect: LCase("ABC") => [abc] String
' expect: UCase("abc") => [ABC] String
' expect: Left("abcdef", 2) => [ab] String
' expect: LeftB("abcdef", 2) => [a] String
' expect: Right("abcdef", 2) => [ef] String
' expect: RightB("abcdef", 2) => [f] String
' expect: Mid("abcdef", 2, 3) => [bcd] String
' expect: MidB("abcdef", 3, 2) => [b] String
' expect: Len("abcdef") => [6] Long
' expect: LenB("abcdef") => [12] Long
' expect: "[" & LTrim("  x  ") & "]" => [[x  ]] String
' expect: "[" & RTrim("  x  ") & "]" => [[  x]] String
' expect: "[" & Trim("  x  ") & "]" => [[x]] String
' expect: Replace("a.b.c", ".", "-", 1, 1) => [a-b.c] String
' expect: "[" & Space(2) & "]" => [[  ]] String
' expect: Split("a b c") => Array(a|b|c) 2
' expect: Join(Array("a", "b"), "+") => [a+b] String
' expect: StrComp("a", "A", 1) => [0] Integer
' expect: String(3, "z") => [zzz] String
' expect: StrReverse("abc") => [cba] String
' expect: Filter(Array("ab", "cd"), "a") => Array(ab) 0
' expect: Escape("a b") => [a%20b] String
' expect: Unescape("a%20b") => [a b] String
' expect: Hex(255) => [FF] String
' expect: Oct(255) => [377] String
' expect: CBool(1) => [True] Boolean
' expect: CByte(200) => [200] Byte
' expect: CCur(1.5) => [1.5] Currency
' expect: CDate(45000) => [3/15/2023] Date
' expect: CDbl("2.5") => [2.5] Double
' expect: CInt(2.5) => [2] Integer
' expect: CLng(3.5) => [4] Long
' expect: CSng(0.5) => [0.5] Single
' expect: CStr(12) => [12] String
' expect: Int(-1.5) => [-2] Double
' expect: Fix(-1.5) => [-1] Double
' expect: Round(3.14159, 2) => [3.14] Double
' expect: Abs(-7) => [7] Integer
' expect: Sgn(-7) => [-1] Integer
' expect: Sqr(9) => [3] Double
' expect: Exp(0) => [1] Double
' expect: Log(1) => [0] Double
' expect: Atn(0) => [0] Double
' expect: Cos(0) => [1] Double
' expect: Sin(0) => [0] Double
' expect: Tan(0) => [0] Double
' expect: FormatNumber(1234.5, 1) => [1,234.5] String
' expect: FormatPercent(0.5, 0) => [50%] String
' expect: FormatCurrency(12.5) => [$12.50] String
' expect: FormatDateTime(#2024-03-05 14:07:09#, 2) => [3/5/2024] String
' expect: IsArray(Array()) => [True] Boolean
' expect: IsDate("2024-03-05") => [True] Boolean
' expect: IsEmpty(Empty) => [True] Boolean
' expect: IsNull(Null) => [True] Boolean
' expect: IsNumeric("12") => [True] Boolean
' expect: IsObject(Nothing) => [True] Boolean
' expect: TypeName(1.5) => [Double] String
' expect: VarType("x") => [8] Integer
' expect: RGB(1, 2, 3) => [197121] Long
' expect: Array(1, 2) => Array(1|2) 1
' expect: LBound(Array(1, 2)) => [0] Long
' expect: UBound(Array(1, 2)) => [1] Long
' expect: UBound(Split("a,b,c", ",")) => [2] Long
' expect: DateAdd("d", 1, #2024-03-05#) => [3/6/2024] Date
' expect: DateDiff("d", #2024-03-01#, #2024-03-05#) => [4] Long
' expect: DatePart("m", #2024-03-05#) => [3] Integer
' expect: DateSerial(2024, 3, 5) => [3/5/2024] Date
' expect: DateValue("2024-03-05") => [3/5/2024] Date
' expect: TimeSerial(14, 7, 9) => [2:07:09 PM] Date
' expect: TimeValue("14:07:09") => [2:07:09 PM] Date
' expect: Year(#2024-03-05#) => [2024] Integer
' expect: Month(#2024-03-05#) => [3] Integer
' expect: Day(#2024-03-05#) => [5] Integer
' expect: Hour(#14:07:09#) => [14] Integer
' expect: Minute(#14:07:09#) => [7] Integer
' expect: Second(#14:07:09#) => [9] Integer
' expect: Weekday(#2024-03-05#) => [3] Integer
' expect: WeekdayName(3) => [Tuesday] String
' expect: MonthName(3) => [March] String
' expect: ScriptEngine => [VBScript] String
' expect: ScriptEngineMajorVersion => [5] Long
' expect: ScriptEngineMinorVersion => [8] Long
' expect: Eval("2 * 21") => [42] Integer
' expect: GetLocale => [1033] Long
' expect: TypeName(CreateObject("Scripting.Dictionary")) => [Dictionary] String
' expect: TypeName(GetRef("P")) => [Object] String
' expect: vbCrLf = Chr(13) & Chr(10) => [True] Boolean
' expect: vbTextCompare => [1] Integer
' expect: vbLong => [3] Integer
' expect: vbRed => [255] Long
' expect: vbOKOnly => [0] Integer
' expect: vbYesNo => [4] Integer
' expect: vbTab = Chr(9) => [True] Boolean
' expect: TypeName(Now) => [Date] String
' expect: TypeName(Date) => [Date] String
' expect: TypeName(Time) => [Date] String
' expect: TypeName(Timer) => [Single] String
' expect: TypeName(Rnd) => [Single] String
' expect: ScriptEngineBuildVersion > 0 => [True] Boolean
' expect: Execute and ExecuteGlobal => [11] Integer
' expect: Dictionary key b = 2
' expect: Dictionary key a = 1
' expect: RegExp match 1-2 at 0, second part 2
' expect: RegExp match 30-40 at 8, second part 40
' expect: RegExp replace 2-1
On Error Resume Next
Dim r
Sub P(label)
    If Err.Number <> 0 Then
        WScript.Echo label & " => ERR " & (Err.Number And &HFFFF)
    ElseIf IsNull(r) Then
        WScript.Echo label & " => Null"
    ElseIf IsArray(r) Then
        WScript.Echo label & " => Array(" & Join(r, "|") & ") " & UBound(r)
    Else
        WScript.Echo label & " => [" & r & "] " & TypeName(r)
    End If
    Err.Clear
End Sub
r = Empty: r = Asc("A"): P "Asc(""A"")"
r = Empty: r = AscB("A"): P "AscB(""A"")"
r = Empty: r = AscW("A"): P "AscW(""A"")"
r = Empty: r = Chr(66): P "Chr(66)"
r = Empty: r = ChrB(66): P "ChrB(66)"
r = Empty: r = ChrW(8364) = Chr(128): P "ChrW(8364) = Chr(128)"
r = Empty: r = InStr(2, "abcabc", "b"): P "InStr(2, ""abcabc"", ""b"")"
r = Empty: r = InStrB("abc", "b"): P "InStrB(""abc"", ""b"")"
r = Empty: r = InStrRev("abcabc", "b"): P "InStrRev(""abcabc"", ""b"")"
r = Empty: r = LCase("ABC"): P "LCase(""ABC"")"
r = Empty: r = UCase("abc"): P "UCase(""abc"")"
r = Empty: r = Left("abcdef", 2): P "Left(""abcdef"", 2)"
r = Empty: r = LeftB("abcdef", 2): P "LeftB(""abcdef"", 2)"
r = Empty: r = Right("abcdef", 2): P "Right(""abcdef"", 2)"
r = Empty: r = RightB("abcdef", 2): P "RightB(""abcdef"", 2)"
r = Empty: r = Mid("abcdef", 2, 3): P "Mid(""abcdef"", 2, 3)"
r = Empty: r = MidB("abcdef", 3, 2): P "MidB(""abcdef"", 3, 2)"
r = Empty: r = Len("abcdef"): P "Len(""abcdef"")"
r = Empty: r = LenB("abcdef"): P "LenB(""abcdef"")"
r = Empty: r = "[" & LTrim("  x  ") & "]": P """["" & LTrim(""  x  "") & ""]"""
r = Empty: r = "[" & RTrim("  x  ") & "]": P """["" & RTrim(""  x  "") & ""]"""
r = Empty: r = "[" & Trim("  x  ") & "]": P """["" & Trim(""  x  "") & ""]"""
r = Empty: r = Replace("a.b.c", ".", "-", 1, 1): P "Replace(""a.b.c"", ""."", ""-"", 1, 1)"
r = Empty: r = "[" & Space(2) & "]": P """["" & Space(2) & ""]"""
r = Empty: r = Split("a b c"): P "Split(""a b c"")"
r = Empty: r = Join(Array("a", "b"), "+"): P "Join(Array(""a"", ""b""), ""+"")"
r = Empty: r = StrComp("a", "A", 1): P "StrComp(""a"", ""A"", 1)"
r = Empty: r = String(3, "z"): P "String(3, ""z"")"
r = Empty: r = StrReverse("abc"): P "StrReverse(""abc"")"
r = Empty: r = Filter(Array("ab", "cd"), "a"): P "Filter(Array(""ab"", ""cd""), ""a"")"
r = Empty: r = Escape("a b"): P "Escape(""a b"")"
r = Empty: r = Unescape("a%20b"): P "Unescape(""a%20b"")"
r = Empty: r = Hex(255): P "Hex(255)"
r = Empty: r = Oct(255): P "Oct(255)"
r = Empty: r = CBool(1): P "CBool(1)"
r = Empty: r = CByte(200): P "CByte(200)"
r = Empty: r = CCur(1.5): P "CCur(1.5)"
r = Empty: r = CDate(45000): P "CDate(45000)"
r = Empty: r = CDbl("2.5"): P "CDbl(""2.5"")"
r = Empty: r = CInt(2.5): P "CInt(2.5)"
r = Empty: r = CLng(3.5): P "CLng(3.5)"
r = Empty: r = CSng(0.5): P "CSng(0.5)"
r = Empty: r = CStr(12): P "CStr(12)"
r = Empty: r = Int(-1.5): P "Int(-1.5)"
r = Empty: r = Fix(-1.5): P "Fix(-1.5)"
r = Empty: r = Round(3.14159, 2): P "Round(3.14159, 2)"
r = Empty: r = Abs(-7): P "Abs(-7)"
r = Empty: r = Sgn(-7): P "Sgn(-7)"
r = Empty: r = Sqr(9): P "Sqr(9)"
r = Empty: r = Exp(0): P "Exp(0)"
r = Empty: r = Log(1): P "Log(1)"
r = Empty: r = Atn(0): P "Atn(0)"
r = Empty: r = Cos(0): P "Cos(0)"
r = Empty: r = Sin(0): P "Sin(0)"
r = Empty: r = Tan(0): P "Tan(0)"
r = Empty: r = FormatNumber(1234.5, 1): P "FormatNumber(1234.5, 1)"
r = Empty: r = FormatPercent(0.5, 0): P "FormatPercent(0.5, 0)"
r = Empty: r = FormatCurrency(12.5): P "FormatCurrency(12.5)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#, 2): P "FormatDateTime(#2024-03-05 14:07:09#, 2)"
r = Empty: r = IsArray(Array()): P "IsArray(Array())"
r = Empty: r = IsDate("2024-03-05"): P "IsDate(""2024-03-05"")"
r = Empty: r = IsEmpty(Empty): P "IsEmpty(Empty)"
r = Empty: r = IsNull(Null): P "IsNull(Null)"
r = Empty: r = IsNumeric("12"): P "IsNumeric(""12"")"
r = Empty: r = IsObject(Nothing): P "IsObject(Nothing)"
r = Empty: r = TypeName(1.5): P "TypeName(1.5)"
r = Empty: r = VarType("x"): P "VarType(""x"")"
r = Empty: r = RGB(1, 2, 3): P "RGB(1, 2, 3)"
r = Empty: r = Array(1, 2): P "Array(1, 2)"
r = Empty: r = LBound(Array(1, 2)): P "LBound(Array(1, 2))"
r = Empty: r = UBound(Array(1, 2)): P "UBound(Array(1, 2))"
r = Empty: r = UBound(Split("a,b,c", ",")): P "UBound(Split(""a,b,c"", "",""))"
r = Empty: r = DateAdd("d", 1, #2024-03-05#): P "DateAdd(""d"", 1, #2024-03-05#)"
r = Empty: r = DateDiff("d", #2024-03-01#, #2024-03-05#): P "DateDiff(""d"", #2024-03-01#, #2024-03-05#)"
r = Empty: r = DatePart("m", #2024-03-05#): P "DatePart(""m"", #2024-03-05#)"
r = Empty: r = DateSerial(2024, 3, 5): P "DateSerial(2024, 3, 5)"
r = Empty: r = DateValue("2024-03-05"): P "DateValue(""2024-03-05"")"
r = Empty: r = TimeSerial(14, 7, 9): P "TimeSerial(14, 7, 9)"
r = Empty: r = TimeValue("14:07:09"): P "TimeValue(""14:07:09"")"
r = Empty: r = Year(#2024-03-05#): P "Year(#2024-03-05#)"
r = Empty: r = Month(#2024-03-05#): P "Month(#2024-03-05#)"
r = Empty: r = Day(#2024-03-05#): P "Day(#2024-03-05#)"
r = Empty: r = Hour(#14:07:09#): P "Hour(#14:07:09#)"
r = Empty: r = Minute(#14:07:09#): P "Minute(#14:07:09#)"
r = Empty: r = Second(#14:07:09#): P "Second(#14:07:09#)"
r = Empty: r = Weekday(#2024-03-05#): P "Weekday(#2024-03-05#)"
r = Empty: r = WeekdayName(3): P "WeekdayName(3)"
r = Empty: r = MonthName(3): P "MonthName(3)"
r = Empty: r = ScriptEngine: P "ScriptEngine"
r = Empty: r = ScriptEngineMajorVersion: P "ScriptEngineMajorVersion"
r = Empty: r = ScriptEngineMinorVersion: P "ScriptEngineMinorVersion"
r = Empty: r = Eval("2 * 21"): P "Eval(""2 * 21"")"
r = Empty: r = GetLocale: P "GetLocale"
r = Empty: r = TypeName(CreateObject("Scripting.Dictionary")): P "TypeName(CreateObject(""Scripting.Dictionary""))"
r = Empty: r = TypeName(GetRef("P")): P "TypeName(GetRef(""P""))"
r = Empty: r = vbCrLf = Chr(13) & Chr(10): P "vbCrLf = Chr(13) & Chr(10)"
r = Empty: r = vbTextCompare: P "vbTextCompare"
r = Empty: r = vbLong: P "vbLong"
r = Empty: r = vbRed: P "vbRed"
r = Empty: r = vbOKOnly: P "vbOKOnly"
r = Empty: r = vbYesNo: P "vbYesNo"
r = Empty: r = vbTab = Chr(9): P "vbTab = Chr(9)"
r = Empty: r = TypeName(Now): P "TypeName(Now)"
r = Empty: r = TypeName(Date): P "TypeName(Date)"
r = Empty: r = TypeName(Time): P "TypeName(Time)"
r = Empty: r = TypeName(Timer): P "TypeName(Timer)"
r = Empty: r = TypeName(Rnd): P "TypeName(Rnd)"
r = Empty: r = ScriptEngineBuildVersion > 0: P "ScriptEngineBuildVersion > 0"
Randomize
Execute "Dim viaExecute : viaExecute = 5"
ExecuteGlobal "Dim viaGlobal : viaGlobal = 6"
r = viaExecute + viaGlobal: P "Execute and ExecuteGlobal"
Dim d, k
Set d = CreateObject("Scripting.Dictionary")
d.Add "b", 2
d("a") = 1
For Each k In d
    WScript.Echo "Dictionary key " & k & " = " & d(k)
Next
Dim re, m
Set re = New RegExp
re.Pattern = "(\d+)-(\d+)"
re.Global = True
For Each m In re.Execute("1-2 and 30-40")
    WScript.Echo "RegExp match " & m.Value & " at " & m.FirstIndex & ", second part " & m.SubMatches(1)
Next
WScript.Echo "RegExp replace " & re.Replace("1-2", "$2-$1")
