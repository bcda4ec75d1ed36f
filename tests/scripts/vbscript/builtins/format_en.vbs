' Number and date formats, English (United States): each case echoes its value and subtype, Null, the array, or the error number.
' locale: en-US
' expect: FormatNumber(1234.567) => [1,234.57] String
' expect: FormatNumber(-1234.567, 1) => [-1,234.6] String
' expect: FormatNumber(0.5, 0) => [1] String
' expect: FormatNumber(2.5, 0) => [3] String
' expect: FormatNumber(0.25, 2, 0) => [.25] String
' expect: FormatNumber(0.25, 2, -1) => [0.25] String
' expect: FormatNumber(-5, 2, , -1) => [(5.00)] String
' expect: FormatNumber(1234.5, 2, , , 0) => [1234.50] String
' expect: FormatNumber(Empty) => [0.00] String
' expect: FormatNumber(Null) => ERR 13
' expect: FormatNumber("abc") => ERR 13
' expect: FormatNumber(1, -2) => [1.00] String
' expect: FormatPercent(0.256) => [25.60%] String
' expect: FormatPercent(0.5, 0) => [50%] String
' expect: FormatCurrency(1234.5) => [$1,234.50] String
' expect: FormatCurrency(-1234.5) => [($1,234.50)] String
' expect: FormatCurrency(-1234.5, 2, , 0) => [-$1,234.50] String
' expect: FormatDateTime(#2024-03-05 14:07:09#) => [3/5/2024 2:07:09 PM] String
' expect: FormatDateTime(#2024-03-05 14:07:09#, 0) => [3/5/2024 2:07:09 PM] String
' expect: FormatDateTime(#2024-03-05 14:07:09#, 1) => [Tuesday, March 5, 2024] String
' expect: FormatDateTime(#2024-03-05 14:07:09#, 2) => [3/5/2024] String
' expect: FormatDateTime(#2024-03-05 14:07:09#, 3) => [2:07:09 PM] String
' expect: FormatDateTime(#2024-03-05 14:07:09#, 4) => [14:07] String
' expect: FormatDateTime(#2024-03-05#, 5) => ERR 5
' expect: FormatDateTime(Null) => ERR 13
' expect: CStr(1234.5) => [1234.5] String
' expect: CStr(#2024-03-05 14:07:09#) => [3/5/2024 2:07:09 PM] String
' expect: CStr(#14:07:09#) => [2:07:09 PM] String
' expect: CDbl("1.5") => [1.5] Double
' expect: CDate("3/5/2024 2:07 PM") => [3/5/2024 2:07:00 PM] Date
' expect: MonthName(3) => [March] String
' expect: MonthName(3, True) => [Mar] String
' expect: WeekdayName(1) => [Sunday] String
' expect: WeekdayName(1, True, vbMonday) => [Mon] String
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
r = Empty: r = FormatNumber(1234.567): P "FormatNumber(1234.567)"
r = Empty: r = FormatNumber(-1234.567, 1): P "FormatNumber(-1234.567, 1)"
r = Empty: r = FormatNumber(0.5, 0): P "FormatNumber(0.5, 0)"
r = Empty: r = FormatNumber(2.5, 0): P "FormatNumber(2.5, 0)"
r = Empty: r = FormatNumber(0.25, 2, 0): P "FormatNumber(0.25, 2, 0)"
r = Empty: r = FormatNumber(0.25, 2, -1): P "FormatNumber(0.25, 2, -1)"
r = Empty: r = FormatNumber(-5, 2, , -1): P "FormatNumber(-5, 2, , -1)"
r = Empty: r = FormatNumber(1234.5, 2, , , 0): P "FormatNumber(1234.5, 2, , , 0)"
r = Empty: r = FormatNumber(Empty): P "FormatNumber(Empty)"
r = Empty: r = FormatNumber(Null): P "FormatNumber(Null)"
r = Empty: r = FormatNumber("abc"): P "FormatNumber(""abc"")"
r = Empty: r = FormatNumber(1, -2): P "FormatNumber(1, -2)"
r = Empty: r = FormatPercent(0.256): P "FormatPercent(0.256)"
r = Empty: r = FormatPercent(0.5, 0): P "FormatPercent(0.5, 0)"
r = Empty: r = FormatCurrency(1234.5): P "FormatCurrency(1234.5)"
r = Empty: r = FormatCurrency(-1234.5): P "FormatCurrency(-1234.5)"
r = Empty: r = FormatCurrency(-1234.5, 2, , 0): P "FormatCurrency(-1234.5, 2, , 0)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#): P "FormatDateTime(#2024-03-05 14:07:09#)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#, 0): P "FormatDateTime(#2024-03-05 14:07:09#, 0)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#, 1): P "FormatDateTime(#2024-03-05 14:07:09#, 1)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#, 2): P "FormatDateTime(#2024-03-05 14:07:09#, 2)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#, 3): P "FormatDateTime(#2024-03-05 14:07:09#, 3)"
r = Empty: r = FormatDateTime(#2024-03-05 14:07:09#, 4): P "FormatDateTime(#2024-03-05 14:07:09#, 4)"
r = Empty: r = FormatDateTime(#2024-03-05#, 5): P "FormatDateTime(#2024-03-05#, 5)"
r = Empty: r = FormatDateTime(Null): P "FormatDateTime(Null)"
r = Empty: r = CStr(1234.5): P "CStr(1234.5)"
r = Empty: r = CStr(#2024-03-05 14:07:09#): P "CStr(#2024-03-05 14:07:09#)"
r = Empty: r = CStr(#14:07:09#): P "CStr(#14:07:09#)"
r = Empty: r = CDbl("1.5"): P "CDbl(""1.5"")"
r = Empty: r = CDate("3/5/2024 2:07 PM"): P "CDate(""3/5/2024 2:07 PM"")"
r = Empty: r = MonthName(3): P "MonthName(3)"
r = Empty: r = MonthName(3, True): P "MonthName(3, True)"
r = Empty: r = WeekdayName(1): P "WeekdayName(1)"
r = Empty: r = WeekdayName(1, True, vbMonday): P "WeekdayName(1, True, vbMonday)"
