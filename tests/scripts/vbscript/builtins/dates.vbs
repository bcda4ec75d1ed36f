' Date and time functions: each case echoes its value and subtype, Null, the array, or the error number.
' locale: en-US
' expect: DateSerial(2024, 3, 5) => [3/5/2024] Date
' expect: DateSerial(2024, 14, 1) => [2/1/2025] Date
' expect: DateSerial(2024, 3, 0) => [2/29/2024] Date
' expect: DateSerial(2024, -1, 1) => [11/1/2023] Date
' expect: DateSerial(99, 1, 1) => [1/1/1999] Date
' expect: DateSerial(24, 5, 1) => [5/1/2024] Date
' expect: DateSerial(29, 12, 31) => [12/31/2029] Date
' expect: DateSerial(30, 1, 1) => [1/1/1930] Date
' expect: DateSerial(0, 1, 1) => [1/1/2000] Date
' expect: DateSerial(2024, 1, 1) - DateSerial(1899, 12, 30) => [45292] Double
' expect: TimeSerial(14, 7, 9) => [2:07:09 PM] Date
' expect: TimeSerial(25, 0, 0) => [12/31/1899 1:00:00 AM] Date
' expect: TimeSerial(0, -1, 0) => [12/29/1899 11:59:00 PM] Date
' expect: DateValue("3/5/2024 10:00") => [3/5/2024] Date
' expect: TimeValue("3/5/2024 10:00") => [10:00:00 AM] Date
' expect: DateValue(Null) => ERR 94
' expect: Year(#2024-03-05 14:07:09#) => [2024] Integer
' expect: Month(#2024-03-05 14:07:09#) => [3] Integer
' expect: Day(#2024-03-05 14:07:09#) => [5] Integer
' expect: Hour(#2024-03-05 14:07:09#) => [14] Integer
' expect: Minute(#2024-03-05 14:07:09#) => [7] Integer
' expect: Second(#2024-03-05 14:07:09#) => [9] Integer
' expect: Year(Null) => Null
' expect: Hour("abc") => ERR 13
' expect: Weekday(#2024-03-05#) => [3] Integer
' expect: Weekday(#2024-03-05#, vbMonday) => [2] Integer
' expect: Weekday(#2024-03-05#, 8) => ERR 5
' expect: Year(-1.25) => [1899] Integer
' expect: Day(-1.25) => [29] Integer
' expect: Hour(-1.25) => [6] Integer
' expect: DateAdd("m", 1, #2024-01-31#) => [2/29/2024] Date
' expect: DateAdd("yyyy", -1, #2024-02-29#) => [2/28/2023] Date
' expect: DateAdd("d", 10, #2024-02-25#) => [3/6/2024] Date
' expect: DateAdd("h", 25, #2024-03-05 14:00:00#) => [3/6/2024 3:00:00 PM] Date
' expect: DateAdd("n", -30, #2024-03-05 00:10:00#) => [3/4/2024 11:40:00 PM] Date
' expect: DateAdd("s", 3600, #2024-03-05#) => [3/5/2024 1:00:00 AM] Date
' expect: DateAdd("ww", 2, #2024-03-05#) => [3/19/2024] Date
' expect: DateAdd("q", 1, #2024-11-30#) => [2/28/2025] Date
' expect: DateAdd("x", 1, #2024-03-05#) => ERR 5
' expect: DateAdd("d", 1, Null) => Null
' expect: DateDiff("d", #2024-01-01#, #2024-03-01#) => [60] Long
' expect: DateDiff("m", #2024-01-31#, #2024-02-01#) => [1] Long
' expect: DateDiff("yyyy", #2023-12-31#, #2024-01-01#) => [1] Long
' expect: DateDiff("h", #2024-03-05 10:59:00#, #2024-03-05 11:00:00#) => [1] Long
' expect: DateDiff("n", #2024-03-05 10:00:00#, #2024-03-05 09:30:00#) => [-30] Long
' expect: DateDiff("s", #2024-03-05#, #2024-03-06#) => [86400] Long
' expect: DateDiff("ww", #2024-03-02#, #2024-03-03#) => [1] Long
' expect: DateDiff("w", #2024-03-02#, #2024-03-09#) => [1] Long
' expect: DateDiff("q", #2024-03-31#, #2024-04-01#) => [1] Long
' expect: DateDiff("d", Null, #2024-03-01#) => Null
' expect: DatePart("yyyy", #2024-03-05#) => [2024] Integer
' expect: DatePart("q", #2024-03-05#) => [1] Integer
' expect: DatePart("y", #2024-03-05#) => [65] Integer
' expect: DatePart("w", #2024-03-05#) => [3] Integer
' expect: DatePart("ww", #2024-03-05#) => [10] Integer
' expect: DatePart("ww", #2024-12-31#, vbMonday, vbFirstFourDays) => [53] Integer
' expect: DatePart("ww", #2021-01-01#, vbMonday, vbFirstFourDays) => [53] Integer
' expect: DatePart("h", #2024-03-05 14:07:09#) => [14] Integer
' expect: DatePart("z", #2024-03-05#) => ERR 5
' expect: MonthName(13) => ERR 5
' expect: WeekdayName(0) => ERR 5
' expect: IsDate(#2024-03-05#) => [True] Boolean
' expect: TypeName(Now) => [Date] String
' expect: TypeName(Date) => [Date] String
' expect: TypeName(Time) => [Date] String
' expect: TypeName(Timer) => [Single] String
' expect: Int(Now) = Date => [True] Boolean
' expect: Now >= Date => [True] Boolean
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
r = Empty: r = DateSerial(2024, 3, 5): P "DateSerial(2024, 3, 5)"
r = Empty: r = DateSerial(2024, 14, 1): P "DateSerial(2024, 14, 1)"
r = Empty: r = DateSerial(2024, 3, 0): P "DateSerial(2024, 3, 0)"
r = Empty: r = DateSerial(2024, -1, 1): P "DateSerial(2024, -1, 1)"
r = Empty: r = DateSerial(99, 1, 1): P "DateSerial(99, 1, 1)"
r = Empty: r = DateSerial(24, 5, 1): P "DateSerial(24, 5, 1)"
r = Empty: r = DateSerial(29, 12, 31): P "DateSerial(29, 12, 31)"
r = Empty: r = DateSerial(30, 1, 1): P "DateSerial(30, 1, 1)"
r = Empty: r = DateSerial(0, 1, 1): P "DateSerial(0, 1, 1)"
r = Empty: r = DateSerial(2024, 1, 1) - DateSerial(1899, 12, 30): P "DateSerial(2024, 1, 1) - DateSerial(1899, 12, 30)"
r = Empty: r = TimeSerial(14, 7, 9): P "TimeSerial(14, 7, 9)"
r = Empty: r = TimeSerial(25, 0, 0): P "TimeSerial(25, 0, 0)"
r = Empty: r = TimeSerial(0, -1, 0): P "TimeSerial(0, -1, 0)"
r = Empty: r = DateValue("3/5/2024 10:00"): P "DateValue(""3/5/2024 10:00"")"
r = Empty: r = TimeValue("3/5/2024 10:00"): P "TimeValue(""3/5/2024 10:00"")"
r = Empty: r = DateValue(Null): P "DateValue(Null)"
r = Empty: r = Year(#2024-03-05 14:07:09#): P "Year(#2024-03-05 14:07:09#)"
r = Empty: r = Month(#2024-03-05 14:07:09#): P "Month(#2024-03-05 14:07:09#)"
r = Empty: r = Day(#2024-03-05 14:07:09#): P "Day(#2024-03-05 14:07:09#)"
r = Empty: r = Hour(#2024-03-05 14:07:09#): P "Hour(#2024-03-05 14:07:09#)"
r = Empty: r = Minute(#2024-03-05 14:07:09#): P "Minute(#2024-03-05 14:07:09#)"
r = Empty: r = Second(#2024-03-05 14:07:09#): P "Second(#2024-03-05 14:07:09#)"
r = Empty: r = Year(Null): P "Year(Null)"
r = Empty: r = Hour("abc"): P "Hour(""abc"")"
r = Empty: r = Weekday(#2024-03-05#): P "Weekday(#2024-03-05#)"
r = Empty: r = Weekday(#2024-03-05#, vbMonday): P "Weekday(#2024-03-05#, vbMonday)"
r = Empty: r = Weekday(#2024-03-05#, 8): P "Weekday(#2024-03-05#, 8)"
r = Empty: r = Year(-1.25): P "Year(-1.25)"
r = Empty: r = Day(-1.25): P "Day(-1.25)"
r = Empty: r = Hour(-1.25): P "Hour(-1.25)"
r = Empty: r = DateAdd("m", 1, #2024-01-31#): P "DateAdd(""m"", 1, #2024-01-31#)"
r = Empty: r = DateAdd("yyyy", -1, #2024-02-29#): P "DateAdd(""yyyy"", -1, #2024-02-29#)"
r = Empty: r = DateAdd("d", 10, #2024-02-25#): P "DateAdd(""d"", 10, #2024-02-25#)"
r = Empty: r = DateAdd("h", 25, #2024-03-05 14:00:00#): P "DateAdd(""h"", 25, #2024-03-05 14:00:00#)"
r = Empty: r = DateAdd("n", -30, #2024-03-05 00:10:00#): P "DateAdd(""n"", -30, #2024-03-05 00:10:00#)"
r = Empty: r = DateAdd("s", 3600, #2024-03-05#): P "DateAdd(""s"", 3600, #2024-03-05#)"
r = Empty: r = DateAdd("ww", 2, #2024-03-05#): P "DateAdd(""ww"", 2, #2024-03-05#)"
r = Empty: r = DateAdd("q", 1, #2024-11-30#): P "DateAdd(""q"", 1, #2024-11-30#)"
r = Empty: r = DateAdd("x", 1, #2024-03-05#): P "DateAdd(""x"", 1, #2024-03-05#)"
r = Empty: r = DateAdd("d", 1, Null): P "DateAdd(""d"", 1, Null)"
r = Empty: r = DateDiff("d", #2024-01-01#, #2024-03-01#): P "DateDiff(""d"", #2024-01-01#, #2024-03-01#)"
r = Empty: r = DateDiff("m", #2024-01-31#, #2024-02-01#): P "DateDiff(""m"", #2024-01-31#, #2024-02-01#)"
r = Empty: r = DateDiff("yyyy", #2023-12-31#, #2024-01-01#): P "DateDiff(""yyyy"", #2023-12-31#, #2024-01-01#)"
r = Empty: r = DateDiff("h", #2024-03-05 10:59:00#, #2024-03-05 11:00:00#): P "DateDiff(""h"", #2024-03-05 10:59:00#, #2024-03-05 11:00:00#)"
r = Empty: r = DateDiff("n", #2024-03-05 10:00:00#, #2024-03-05 09:30:00#): P "DateDiff(""n"", #2024-03-05 10:00:00#, #2024-03-05 09:30:00#)"
r = Empty: r = DateDiff("s", #2024-03-05#, #2024-03-06#): P "DateDiff(""s"", #2024-03-05#, #2024-03-06#)"
r = Empty: r = DateDiff("ww", #2024-03-02#, #2024-03-03#): P "DateDiff(""ww"", #2024-03-02#, #2024-03-03#)"
r = Empty: r = DateDiff("w", #2024-03-02#, #2024-03-09#): P "DateDiff(""w"", #2024-03-02#, #2024-03-09#)"
r = Empty: r = DateDiff("q", #2024-03-31#, #2024-04-01#): P "DateDiff(""q"", #2024-03-31#, #2024-04-01#)"
r = Empty: r = DateDiff("d", Null, #2024-03-01#): P "DateDiff(""d"", Null, #2024-03-01#)"
r = Empty: r = DatePart("yyyy", #2024-03-05#): P "DatePart(""yyyy"", #2024-03-05#)"
r = Empty: r = DatePart("q", #2024-03-05#): P "DatePart(""q"", #2024-03-05#)"
r = Empty: r = DatePart("y", #2024-03-05#): P "DatePart(""y"", #2024-03-05#)"
r = Empty: r = DatePart("w", #2024-03-05#): P "DatePart(""w"", #2024-03-05#)"
r = Empty: r = DatePart("ww", #2024-03-05#): P "DatePart(""ww"", #2024-03-05#)"
r = Empty: r = DatePart("ww", #2024-12-31#, vbMonday, vbFirstFourDays): P "DatePart(""ww"", #2024-12-31#, vbMonday, vbFirstFourDays)"
r = Empty: r = DatePart("ww", #2021-01-01#, vbMonday, vbFirstFourDays): P "DatePart(""ww"", #2021-01-01#, vbMonday, vbFirstFourDays)"
r = Empty: r = DatePart("h", #2024-03-05 14:07:09#): P "DatePart(""h"", #2024-03-05 14:07:09#)"
r = Empty: r = DatePart("z", #2024-03-05#): P "DatePart(""z"", #2024-03-05#)"
r = Empty: r = MonthName(13): P "MonthName(13)"
r = Empty: r = WeekdayName(0): P "WeekdayName(0)"
r = Empty: r = IsDate(#2024-03-05#): P "IsDate(#2024-03-05#)"
r = Empty: r = TypeName(Now): P "TypeName(Now)"
r = Empty: r = TypeName(Date): P "TypeName(Date)"
r = Empty: r = TypeName(Time): P "TypeName(Time)"
r = Empty: r = TypeName(Timer): P "TypeName(Timer)"
r = Empty: r = Int(Now) = Date: P "Int(Now) = Date"
r = Empty: r = Now >= Date: P "Now >= Date"
