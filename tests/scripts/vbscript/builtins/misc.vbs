' Engine name and version, locale ids, constants, Rnd, CreateObject errors, Eval/Execute and MsgBox without a host dialog.
' locale: en-US
' expect: VBScript 5 8 Long
' expect: 1033
' expect: 1033 1031
' expect: 1031 2057
' expect: -1 1033
' expect: 2 13 10 9 0 0 -1
' expect: 1 0 255 65280 16711680 16777215
' expect: 0 4 16 6 7 2
' expect: 3 8 8192 12 17 -2147221504
' expect: 1 7 2 0 4 -2
' expect: Long Integer String
' expect: 1 -1
' expect: Randomize alone does not repeat 0
' expect: Rnd -1 then Randomize repeats -1 -1 Single -1 -1
' expect: 7 3
' expect: 7
' expect: unknown object 429
' expect: bad locale 5
WScript.Echo ScriptEngine, ScriptEngineMajorVersion, ScriptEngineMinorVersion, TypeName(ScriptEngineBuildVersion)
WScript.Echo GetLocale
WScript.Echo SetLocale(1031), GetLocale
WScript.Echo SetLocale("en-gb"), GetLocale
WScript.Echo SetLocale(0) = 2057, GetLocale
WScript.Echo Len(vbCrLf), Asc(vbCr), Asc(vbLf), Asc(vbTab), Len(vbNullString), Asc(vbNullChar), vbNewLine = vbCrLf
WScript.Echo vbTextCompare, vbBinaryCompare, vbRed, vbGreen, vbBlue, vbWhite
WScript.Echo vbOKOnly, vbYesNo, vbCritical, vbYes, vbNo, vbCancel
WScript.Echo vbLong, vbString, vbArray, vbVariant, vbByte, vbObjectError
WScript.Echo vbSunday, vbSaturday, vbFirstFourDays, vbGeneralDate, vbShortTime, vbUseDefault
WScript.Echo TypeName(vbRed), TypeName(vbTextCompare), TypeName(vbCrLf)
WScript.Echo MsgBox("Hallo"), InputBox("Name?") = ""
Dim a, b
Randomize 42
a = Rnd
Randomize 42
b = Rnd
WScript.Echo "Randomize alone does not repeat", a = b
Rnd -1
Randomize 42
a = Rnd
Rnd -1
Randomize 42
b = Rnd
WScript.Echo "Rnd -1 then Randomize repeats", a = b, a >= 0 And a < 1, TypeName(a), Rnd(0) = b, Rnd(-1) = Rnd(-1)
WScript.Echo Eval("1 + 2 * 3"), Eval("Len(""abc"")")
Execute "Dim z : z = 7"
WScript.Echo z
On Error Resume Next
Dim o
Set o = CreateObject("No.Such.Object")
WScript.Echo "unknown object", Err.Number
Err.Clear
WScript.Echo SetLocale(99999)
WScript.Echo "bad locale", Err.Number
