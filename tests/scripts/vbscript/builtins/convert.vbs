' Conversions, maths and type tests: each case echoes its value and subtype, Null, the array, or the error number.
' locale: en-US
' expect: CBool(1) => [True] Boolean
' expect: CBool(0) => [False] Boolean
' expect: CBool("True") => [True] Boolean
' expect: CBool("false") => [False] Boolean
' expect: CBool("yes") => ERR 13
' expect: CBool("#TRUE#") => [True] Boolean
' expect: CBool(" #false# ") => [False] Boolean
' expect: CBool(Empty) => [False] Boolean
' expect: CBool(Null) => ERR 94
' expect: CByte(255.5) => ERR 6
' expect: CByte(256) => ERR 6
' expect: CByte(-1) => ERR 6
' expect: CByte(True) => [255] Byte
' expect: CByte(False) => [0] Byte
' expect: CInt(2.5) => [2] Integer
' expect: CInt(3.5) => [4] Integer
' expect: CInt(-2.5) => [-2] Integer
' expect: CInt("12") => [12] Integer
' expect: CInt(32767.5) => ERR 6
' expect: CInt(Empty) => [0] Integer
' expect: CInt(Null) => ERR 94
' expect: CLng("123456") => [123456] Long
' expect: CLng(2147483647.6) => ERR 6
' expect: CLng(True) => [-1] Long
' expect: CSng(1.5) => [1.5] Single
' expect: CDbl("1e3") => [1000] Double
' expect: CDbl("abc") => ERR 13
' expect: CCur(1.23456) => [1.2346] Currency
' expect: CCur("12.5") => [12.5] Currency
' expect: CDate(45000) => [3/15/2023] Date
' expect: CDate("2024-03-05") => [3/5/2024] Date
' expect: CDate("3/5/2024") => [3/5/2024] Date
' expect: CDate("14:07") => [2:07:00 PM] Date
' expect: CDate("abc") => ERR 13
' expect: CDate(Null) => ERR 94
' expect: CStr(1.5) => [1.5] String
' expect: CStr(True) => [True] String
' expect: CStr(Empty) => [] String
' expect: CStr(Null) => ERR 94
' expect: Int(2.7) => [2] Double
' expect: Int(-2.5) => [-3] Double
' expect: Int("3.7") => [3] Double
' expect: Int(Null) => Null
' expect: Int(True) => [-1] Integer
' expect: Fix(-2.5) => [-2] Double
' expect: Fix(2.9) => [2] Double
' expect: Round(2.5) => [2] Double
' expect: Round(3.5) => [4] Double
' expect: Round(-2.5) => [-2] Double
' expect: Round(2.675, 2) => [2.68] Double
' expect: Round(1.005, 2) => [1] Double
' expect: Round(1.23456, 3) => [1.235] Double
' expect: Round(7) => [7] Integer
' expect: Round(Empty) => [0] Integer
' expect: Round(True) => [True] Boolean
' expect: Round(Null) => ERR 13
' expect: Round(1.5, -1) => ERR 5
' expect: Round("2.5") => [2] Double
' expect: Abs(-3) => [3] Integer
' expect: Abs(-32768) => [32768] Long
' expect: Abs(-2147483648) => [2147483648] Double
' expect: Abs(-2.5) => [2.5] Double
' expect: Abs(Null) => Null
' expect: Abs(Empty) => [0] Integer
' expect: Abs("-4") => [4] Double
' expect: Sgn(-3.5) => [-1] Integer
' expect: Sgn(0) => [0] Integer
' expect: Sgn(7) => [1] Integer
' expect: Sgn(Null) => ERR 94
' expect: Sqr(16) => [4] Double
' expect: Sqr(-1) => ERR 5
' expect: Sqr(Null) => ERR 13
' expect: Exp(0) => [1] Double
' expect: Exp(1000) => ERR 6
' expect: Log(1) => [0] Double
' expect: Log(0) => ERR 5
' expect: Atn(0) => [0] Double
' expect: Cos(0) => [1] Double
' expect: Sin(0) => [0] Double
' expect: Tan(0) => [0] Double
' expect: Sqr("abc") => ERR 13
' expect: IsNumeric("1e3") => [True] Boolean
' expect: IsNumeric("") => [False] Boolean
' expect: IsNumeric(Empty) => [True] Boolean
' expect: IsNumeric(Null) => [False] Boolean
' expect: IsNumeric(#2024-03-05#) => [False] Boolean
' expect: IsNumeric("&HFF") => [True] Boolean
' expect: IsNumeric(True) => [True] Boolean
' expect: IsDate("3/5/2024") => [True] Boolean
' expect: IsDate("2024-03-05") => [True] Boolean
' expect: IsDate(1) => [False] Boolean
' expect: IsDate("abc") => [False] Boolean
' expect: IsDate(Null) => [False] Boolean
' expect: IsArray(Array()) => [True] Boolean
' expect: IsEmpty(Empty) => [True] Boolean
' expect: IsNull(Null) => [True] Boolean
' expect: IsObject(Nothing) => [True] Boolean
' expect: TypeName(1) => [Integer] String
' expect: TypeName(70000) => [Long] String
' expect: TypeName(1.5) => [Double] String
' expect: TypeName("a") => [String] String
' expect: TypeName(Null) => [Null] String
' expect: TypeName(Nothing) => [Nothing] String
' expect: TypeName(Array()) => [Variant()] String
' expect: VarType(1) => [2] Integer
' expect: VarType("a") => [8] Integer
' expect: VarType(Array()) => [8204] Integer
' expect: VarType(CCur(1)) => [6] Integer
' expect: RGB(1, 2, 3) => [197121] Long
' expect: RGB(300, 1, 2) => [131583] Long
' expect: RGB(-1, 0, 0) => ERR 5
' expect: Hex(RGB(255, 0, 0)) => [FF] String
' expect: Int(CCur(-2.5)) => [-3] Currency
' expect: Fix(CCur(-2.5)) => [-2] Currency
' expect: Round(CCur(2.345), 2) => [2.34] Currency
' expect: Int(CCur("92233720368547.75")) => [92233720368547] Currency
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
r = Empty: r = CBool(1): P "CBool(1)"
r = Empty: r = CBool(0): P "CBool(0)"
r = Empty: r = CBool("True"): P "CBool(""True"")"
r = Empty: r = CBool("false"): P "CBool(""false"")"
r = Empty: r = CBool("yes"): P "CBool(""yes"")"
r = Empty: r = CBool("#TRUE#"): P "CBool(""#TRUE#"")"
r = Empty: r = CBool(" #false# "): P "CBool("" #false# "")"
r = Empty: r = CBool(Empty): P "CBool(Empty)"
r = Empty: r = CBool(Null): P "CBool(Null)"
r = Empty: r = CByte(255.5): P "CByte(255.5)"
r = Empty: r = CByte(256): P "CByte(256)"
r = Empty: r = CByte(-1): P "CByte(-1)"
r = Empty: r = CByte(True): P "CByte(True)"
r = Empty: r = CByte(False): P "CByte(False)"
r = Empty: r = CInt(2.5): P "CInt(2.5)"
r = Empty: r = CInt(3.5): P "CInt(3.5)"
r = Empty: r = CInt(-2.5): P "CInt(-2.5)"
r = Empty: r = CInt("12"): P "CInt(""12"")"
r = Empty: r = CInt(32767.5): P "CInt(32767.5)"
r = Empty: r = CInt(Empty): P "CInt(Empty)"
r = Empty: r = CInt(Null): P "CInt(Null)"
r = Empty: r = CLng("123456"): P "CLng(""123456"")"
r = Empty: r = CLng(2147483647.6): P "CLng(2147483647.6)"
r = Empty: r = CLng(True): P "CLng(True)"
r = Empty: r = CSng(1.5): P "CSng(1.5)"
r = Empty: r = CDbl("1e3"): P "CDbl(""1e3"")"
r = Empty: r = CDbl("abc"): P "CDbl(""abc"")"
r = Empty: r = CCur(1.23456): P "CCur(1.23456)"
r = Empty: r = CCur("12.5"): P "CCur(""12.5"")"
r = Empty: r = CDate(45000): P "CDate(45000)"
r = Empty: r = CDate("2024-03-05"): P "CDate(""2024-03-05"")"
r = Empty: r = CDate("3/5/2024"): P "CDate(""3/5/2024"")"
r = Empty: r = CDate("14:07"): P "CDate(""14:07"")"
r = Empty: r = CDate("abc"): P "CDate(""abc"")"
r = Empty: r = CDate(Null): P "CDate(Null)"
r = Empty: r = CStr(1.5): P "CStr(1.5)"
r = Empty: r = CStr(True): P "CStr(True)"
r = Empty: r = CStr(Empty): P "CStr(Empty)"
r = Empty: r = CStr(Null): P "CStr(Null)"
r = Empty: r = Int(2.7): P "Int(2.7)"
r = Empty: r = Int(-2.5): P "Int(-2.5)"
r = Empty: r = Int("3.7"): P "Int(""3.7"")"
r = Empty: r = Int(Null): P "Int(Null)"
r = Empty: r = Int(True): P "Int(True)"
r = Empty: r = Fix(-2.5): P "Fix(-2.5)"
r = Empty: r = Fix(2.9): P "Fix(2.9)"
r = Empty: r = Round(2.5): P "Round(2.5)"
r = Empty: r = Round(3.5): P "Round(3.5)"
r = Empty: r = Round(-2.5): P "Round(-2.5)"
r = Empty: r = Round(2.675, 2): P "Round(2.675, 2)"
r = Empty: r = Round(1.005, 2): P "Round(1.005, 2)"
r = Empty: r = Round(1.23456, 3): P "Round(1.23456, 3)"
r = Empty: r = Round(7): P "Round(7)"
r = Empty: r = Round(Empty): P "Round(Empty)"
r = Empty: r = Round(True): P "Round(True)"
r = Empty: r = Round(Null): P "Round(Null)"
r = Empty: r = Round(1.5, -1): P "Round(1.5, -1)"
r = Empty: r = Round("2.5"): P "Round(""2.5"")"
r = Empty: r = Abs(-3): P "Abs(-3)"
r = Empty: r = Abs(-32768): P "Abs(-32768)"
r = Empty: r = Abs(-2147483648): P "Abs(-2147483648)"
r = Empty: r = Abs(-2.5): P "Abs(-2.5)"
r = Empty: r = Abs(Null): P "Abs(Null)"
r = Empty: r = Abs(Empty): P "Abs(Empty)"
r = Empty: r = Abs("-4"): P "Abs(""-4"")"
r = Empty: r = Sgn(-3.5): P "Sgn(-3.5)"
r = Empty: r = Sgn(0): P "Sgn(0)"
r = Empty: r = Sgn(7): P "Sgn(7)"
r = Empty: r = Sgn(Null): P "Sgn(Null)"
r = Empty: r = Sqr(16): P "Sqr(16)"
r = Empty: r = Sqr(-1): P "Sqr(-1)"
r = Empty: r = Sqr(Null): P "Sqr(Null)"
r = Empty: r = Exp(0): P "Exp(0)"
r = Empty: r = Exp(1000): P "Exp(1000)"
r = Empty: r = Log(1): P "Log(1)"
r = Empty: r = Log(0): P "Log(0)"
r = Empty: r = Atn(0): P "Atn(0)"
r = Empty: r = Cos(0): P "Cos(0)"
r = Empty: r = Sin(0): P "Sin(0)"
r = Empty: r = Tan(0): P "Tan(0)"
r = Empty: r = Sqr("abc"): P "Sqr(""abc"")"
r = Empty: r = IsNumeric("1e3"): P "IsNumeric(""1e3"")"
r = Empty: r = IsNumeric(""): P "IsNumeric("""")"
r = Empty: r = IsNumeric(Empty): P "IsNumeric(Empty)"
r = Empty: r = IsNumeric(Null): P "IsNumeric(Null)"
r = Empty: r = IsNumeric(#2024-03-05#): P "IsNumeric(#2024-03-05#)"
r = Empty: r = IsNumeric("&HFF"): P "IsNumeric(""&HFF"")"
r = Empty: r = IsNumeric(True): P "IsNumeric(True)"
r = Empty: r = IsDate("3/5/2024"): P "IsDate(""3/5/2024"")"
r = Empty: r = IsDate("2024-03-05"): P "IsDate(""2024-03-05"")"
r = Empty: r = IsDate(1): P "IsDate(1)"
r = Empty: r = IsDate("abc"): P "IsDate(""abc"")"
r = Empty: r = IsDate(Null): P "IsDate(Null)"
r = Empty: r = IsArray(Array()): P "IsArray(Array())"
r = Empty: r = IsEmpty(Empty): P "IsEmpty(Empty)"
r = Empty: r = IsNull(Null): P "IsNull(Null)"
r = Empty: r = IsObject(Nothing): P "IsObject(Nothing)"
r = Empty: r = TypeName(1): P "TypeName(1)"
r = Empty: r = TypeName(70000): P "TypeName(70000)"
r = Empty: r = TypeName(1.5): P "TypeName(1.5)"
r = Empty: r = TypeName("a"): P "TypeName(""a"")"
r = Empty: r = TypeName(Null): P "TypeName(Null)"
r = Empty: r = TypeName(Nothing): P "TypeName(Nothing)"
r = Empty: r = TypeName(Array()): P "TypeName(Array())"
r = Empty: r = VarType(1): P "VarType(1)"
r = Empty: r = VarType("a"): P "VarType(""a"")"
r = Empty: r = VarType(Array()): P "VarType(Array())"
r = Empty: r = VarType(CCur(1)): P "VarType(CCur(1))"
r = Empty: r = RGB(1, 2, 3): P "RGB(1, 2, 3)"
r = Empty: r = RGB(300, 1, 2): P "RGB(300, 1, 2)"
r = Empty: r = RGB(-1, 0, 0): P "RGB(-1, 0, 0)"
r = Empty: r = Hex(RGB(255, 0, 0)): P "Hex(RGB(255, 0, 0))"
r = Empty: r = Int(CCur(-2.5)): P "Int(CCur(-2.5))"
r = Empty: r = Fix(CCur(-2.5)): P "Fix(CCur(-2.5))"
r = Empty: r = Round(CCur(2.345), 2): P "Round(CCur(2.345), 2)"
r = Empty: r = Int(CCur("92233720368547.75")): P "Int(CCur(""92233720368547.75""))"
