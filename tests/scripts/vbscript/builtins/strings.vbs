' String functions: each case echoes its value and subtype, Null, the array, or the error number.
' locale: en-US
' expect: Asc("A") => [65] Integer
' expect: Asc("€") => [128] Integer
' expect: Asc(ChrW(1000)) => [63] Integer
' expect: Asc("") => ERR 5
' expect: Asc(Null) => ERR 94
' expect: AscW("€") => [8364] Integer
' expect: AscW(ChrW(65535)) => [-1] Integer
' expect: AscB("A") => [65] Integer
' expect: Chr(65) => [A] String
' expect: Chr(128) => [€] String
' expect: Chr(256) => ERR 5
' expect: Chr(-1) => ERR 5
' expect: Chr(Null) => ERR 94
' expect: ChrW(8364) => [€] String
' expect: ChrW(-1) = ChrW(65535) => [True] Boolean
' expect: ChrW(65536) => ERR 5
' expect: InStr("abcabc", "c") => [3] Long
' expect: InStr(3, "abcabc", "ab") => [4] Long
' expect: InStr(3, "abc", "") => [3] Long
' expect: InStr(4, "abc", "") => [0] Long
' expect: InStr("", "a") => [0] Long
' expect: InStr(Null, "a") => Null
' expect: InStr("a", Null) => Null
' expect: InStr(Null, "a", "b") => ERR 94
' expect: InStr(0, "a", "b") => ERR 5
' expect: InStr(1, "a", "b", 2) => ERR 5
' expect: InStr(1, "xÄy", "ä", 1) => [2] Long
' expect: InStr(1, "xÄy", "ä", 0) => [0] Long
' expect: InStr(1, "STRASSE", "sse", vbTextCompare) => [5] Long
' expect: InStrRev("abcabc", "bc") => [5] Long
' expect: InStrRev("abcabc", "bc", 4) => [2] Long
' expect: InStrRev("abc", "", 5) => [5] Long
' expect: InStrRev("abc", "x") => [0] Long
' expect: InStrRev("abc", "b", 0) => ERR 5
' expect: InStrRev(Null, "a") => ERR 94
' expect: InStrRev("a", Null) => ERR 94
' expect: InStrRev("", "", 3) => [0] Long
' expect: InStrRev("", "a") => [0] Long
' expect: InStrRev("ÄBC", "ä", -1, 1) => [1] Long
' expect: LCase("ÄÖÜ Abc") => [äöü abc] String
' expect: UCase("äöü abc") => [ÄÖÜ ABC] String
' expect: LCase(Null) => Null
' expect: LCase(12) => [12] String
' expect: Left("abc", 2) => [ab] String
' expect: Left("abc", 5) => [abc] String
' expect: Left("abc", -1) => ERR 5
' expect: Left(Null, 1) => Null
' expect: Left("abc", Null) => ERR 94
' expect: Right("abc", 2) => [bc] String
' expect: Right("abc", 0) => [] String
' expect: Mid("Hallo Welt", 7) => [Welt] String
' expect: Mid("Hallo Welt", 2, 3) => [all] String
' expect: Mid("abc", 5) => [] String
' expect: Mid("abc", 0) => ERR 5
' expect: Mid("abc", 1, -1) => ERR 5
' expect: Mid("abc", 0, Null) => ERR 94
' expect: Mid("abc", Null) => ERR 94
' expect: Mid(Null, 1) => Null
' expect: Len("abc") => [3] Long
' expect: Len(Null) => Null
' expect: Len(123) => [3] Long
' expect: LenB("abc") => [6] Long
' expect: LeftB("abcd", 4) => [ab] String
' expect: MidB("abcd", 3, 2) => [b] String
' expect: "[" & LTrim("  a  ") & "]" => [[a  ]] String
' expect: "[" & RTrim("  a  ") & "]" => [[  a]] String
' expect: "[" & Trim("  a  ") & "]" => [[a]] String
' expect: "[" & Trim(vbTab & " a ") & "]" => [[	 a]] String
' expect: Trim(Null) => Null
' expect: Replace("a-b-c", "-", "+") => [a+b+c] String
' expect: Replace("abcabc", "b", "X", 3) => [caXc] String
' expect: Replace("abcabc", "b", "X", 1, 1) => [aXcabc] String
' expect: Replace("abc", "b", "X", 5) => [] String
' expect: Replace("aAaA", "a", "x", 1, -1, 1) => [xxxx] String
' expect: Replace("abc", "", "x") => [abc] String
' expect: Replace("abc", "b", "X", 0) => ERR 5
' expect: Replace(Null, "b", "x") => ERR 94
' expect: "[" & Space(3) & "]" => [[   ]] String
' expect: Space(-1) => ERR 5
' expect: String(3, "xyz") => [xxx] String
' expect: String(3, 65) => [AAA] String
' expect: String(2, 321) => [AA] String
' expect: String(3, "") => ERR 5
' expect: String(-1, "a") => ERR 5
' expect: StrComp("a", "B") => [1] Integer
' expect: StrComp("a", "B", 1) => [-1] Integer
' expect: StrComp("Äpfel", "äpfel", 1) => [0] Integer
' expect: StrComp("abc", "abc") => [0] Integer
' expect: StrComp(Null, "a") => Null
' expect: StrReverse("abc") => [cba] String
' expect: StrReverse("") => [] String
' expect: Escape("a b+ü€") => [a%20b+%FC%u20AC] String
' expect: Escape("@*_+-./") => [@*_+-./] String
' expect: Unescape("%u20AC%41%zz%") => [€A%zz%] String
' expect: Hex(255) => [FF] String
' expect: Hex(-1) => [FFFF] String
' expect: Hex(-1.0) => [FFFFFFFF] String
' expect: Hex(-32769) => [FFFF7FFF] String
' expect: Hex(Empty) => [0] String
' expect: Hex(Null) => Null
' expect: Hex("-1") => [FFFFFFFF] String
' expect: Hex(2.5) => [2] String
' expect: Hex(4294967296) => ERR 6
' expect: Oct(8) => [10] String
' expect: Oct(-1) => [177777] String
' expect: Len(Replace(Space(100000), " ", Space(2000))) => ERR 14
' expect: Len(String(200000000, "a")) => ERR 14
' expect: Len(Space(1000)) => [1000] Long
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
r = Empty: r = Asc("€"): P "Asc(""€"")"
r = Empty: r = Asc(ChrW(1000)): P "Asc(ChrW(1000))"
r = Empty: r = Asc(""): P "Asc("""")"
r = Empty: r = Asc(Null): P "Asc(Null)"
r = Empty: r = AscW("€"): P "AscW(""€"")"
r = Empty: r = AscW(ChrW(65535)): P "AscW(ChrW(65535))"
r = Empty: r = AscB("A"): P "AscB(""A"")"
r = Empty: r = Chr(65): P "Chr(65)"
r = Empty: r = Chr(128): P "Chr(128)"
r = Empty: r = Chr(256): P "Chr(256)"
r = Empty: r = Chr(-1): P "Chr(-1)"
r = Empty: r = Chr(Null): P "Chr(Null)"
r = Empty: r = ChrW(8364): P "ChrW(8364)"
r = Empty: r = ChrW(-1) = ChrW(65535): P "ChrW(-1) = ChrW(65535)"
r = Empty: r = ChrW(65536): P "ChrW(65536)"
r = Empty: r = InStr("abcabc", "c"): P "InStr(""abcabc"", ""c"")"
r = Empty: r = InStr(3, "abcabc", "ab"): P "InStr(3, ""abcabc"", ""ab"")"
r = Empty: r = InStr(3, "abc", ""): P "InStr(3, ""abc"", """")"
r = Empty: r = InStr(4, "abc", ""): P "InStr(4, ""abc"", """")"
r = Empty: r = InStr("", "a"): P "InStr("""", ""a"")"
r = Empty: r = InStr(Null, "a"): P "InStr(Null, ""a"")"
r = Empty: r = InStr("a", Null): P "InStr(""a"", Null)"
r = Empty: r = InStr(Null, "a", "b"): P "InStr(Null, ""a"", ""b"")"
r = Empty: r = InStr(0, "a", "b"): P "InStr(0, ""a"", ""b"")"
r = Empty: r = InStr(1, "a", "b", 2): P "InStr(1, ""a"", ""b"", 2)"
r = Empty: r = InStr(1, "xÄy", "ä", 1): P "InStr(1, ""xÄy"", ""ä"", 1)"
r = Empty: r = InStr(1, "xÄy", "ä", 0): P "InStr(1, ""xÄy"", ""ä"", 0)"
r = Empty: r = InStr(1, "STRASSE", "sse", vbTextCompare): P "InStr(1, ""STRASSE"", ""sse"", vbTextCompare)"
r = Empty: r = InStrRev("abcabc", "bc"): P "InStrRev(""abcabc"", ""bc"")"
r = Empty: r = InStrRev("abcabc", "bc", 4): P "InStrRev(""abcabc"", ""bc"", 4)"
r = Empty: r = InStrRev("abc", "", 5): P "InStrRev(""abc"", """", 5)"
r = Empty: r = InStrRev("abc", "x"): P "InStrRev(""abc"", ""x"")"
r = Empty: r = InStrRev("abc", "b", 0): P "InStrRev(""abc"", ""b"", 0)"
r = Empty: r = InStrRev(Null, "a"): P "InStrRev(Null, ""a"")"
r = Empty: r = InStrRev("a", Null): P "InStrRev(""a"", Null)"
r = Empty: r = InStrRev("", "", 3): P "InStrRev("""", """", 3)"
r = Empty: r = InStrRev("", "a"): P "InStrRev("""", ""a"")"
r = Empty: r = InStrRev("ÄBC", "ä", -1, 1): P "InStrRev(""ÄBC"", ""ä"", -1, 1)"
r = Empty: r = LCase("ÄÖÜ Abc"): P "LCase(""ÄÖÜ Abc"")"
r = Empty: r = UCase("äöü abc"): P "UCase(""äöü abc"")"
r = Empty: r = LCase(Null): P "LCase(Null)"
r = Empty: r = LCase(12): P "LCase(12)"
r = Empty: r = Left("abc", 2): P "Left(""abc"", 2)"
r = Empty: r = Left("abc", 5): P "Left(""abc"", 5)"
r = Empty: r = Left("abc", -1): P "Left(""abc"", -1)"
r = Empty: r = Left(Null, 1): P "Left(Null, 1)"
r = Empty: r = Left("abc", Null): P "Left(""abc"", Null)"
r = Empty: r = Right("abc", 2): P "Right(""abc"", 2)"
r = Empty: r = Right("abc", 0): P "Right(""abc"", 0)"
r = Empty: r = Mid("Hallo Welt", 7): P "Mid(""Hallo Welt"", 7)"
r = Empty: r = Mid("Hallo Welt", 2, 3): P "Mid(""Hallo Welt"", 2, 3)"
r = Empty: r = Mid("abc", 5): P "Mid(""abc"", 5)"
r = Empty: r = Mid("abc", 0): P "Mid(""abc"", 0)"
r = Empty: r = Mid("abc", 1, -1): P "Mid(""abc"", 1, -1)"
r = Empty: r = Mid("abc", 0, Null): P "Mid(""abc"", 0, Null)"
r = Empty: r = Mid("abc", Null): P "Mid(""abc"", Null)"
r = Empty: r = Mid(Null, 1): P "Mid(Null, 1)"
r = Empty: r = Len("abc"): P "Len(""abc"")"
r = Empty: r = Len(Null): P "Len(Null)"
r = Empty: r = Len(123): P "Len(123)"
r = Empty: r = LenB("abc"): P "LenB(""abc"")"
r = Empty: r = LeftB("abcd", 4): P "LeftB(""abcd"", 4)"
r = Empty: r = MidB("abcd", 3, 2): P "MidB(""abcd"", 3, 2)"
r = Empty: r = "[" & LTrim("  a  ") & "]": P """["" & LTrim(""  a  "") & ""]"""
r = Empty: r = "[" & RTrim("  a  ") & "]": P """["" & RTrim(""  a  "") & ""]"""
r = Empty: r = "[" & Trim("  a  ") & "]": P """["" & Trim(""  a  "") & ""]"""
r = Empty: r = "[" & Trim(vbTab & " a ") & "]": P """["" & Trim(vbTab & "" a "") & ""]"""
r = Empty: r = Trim(Null): P "Trim(Null)"
r = Empty: r = Replace("a-b-c", "-", "+"): P "Replace(""a-b-c"", ""-"", ""+"")"
r = Empty: r = Replace("abcabc", "b", "X", 3): P "Replace(""abcabc"", ""b"", ""X"", 3)"
r = Empty: r = Replace("abcabc", "b", "X", 1, 1): P "Replace(""abcabc"", ""b"", ""X"", 1, 1)"
r = Empty: r = Replace("abc", "b", "X", 5): P "Replace(""abc"", ""b"", ""X"", 5)"
r = Empty: r = Replace("aAaA", "a", "x", 1, -1, 1): P "Replace(""aAaA"", ""a"", ""x"", 1, -1, 1)"
r = Empty: r = Replace("abc", "", "x"): P "Replace(""abc"", """", ""x"")"
r = Empty: r = Replace("abc", "b", "X", 0): P "Replace(""abc"", ""b"", ""X"", 0)"
r = Empty: r = Replace(Null, "b", "x"): P "Replace(Null, ""b"", ""x"")"
r = Empty: r = "[" & Space(3) & "]": P """["" & Space(3) & ""]"""
r = Empty: r = Space(-1): P "Space(-1)"
r = Empty: r = String(3, "xyz"): P "String(3, ""xyz"")"
r = Empty: r = String(3, 65): P "String(3, 65)"
r = Empty: r = String(2, 321): P "String(2, 321)"
r = Empty: r = String(3, ""): P "String(3, """")"
r = Empty: r = String(-1, "a"): P "String(-1, ""a"")"
r = Empty: r = StrComp("a", "B"): P "StrComp(""a"", ""B"")"
r = Empty: r = StrComp("a", "B", 1): P "StrComp(""a"", ""B"", 1)"
r = Empty: r = StrComp("Äpfel", "äpfel", 1): P "StrComp(""Äpfel"", ""äpfel"", 1)"
r = Empty: r = StrComp("abc", "abc"): P "StrComp(""abc"", ""abc"")"
r = Empty: r = StrComp(Null, "a"): P "StrComp(Null, ""a"")"
r = Empty: r = StrReverse("abc"): P "StrReverse(""abc"")"
r = Empty: r = StrReverse(""): P "StrReverse("""")"
r = Empty: r = Escape("a b+ü€"): P "Escape(""a b+ü€"")"
r = Empty: r = Escape("@*_+-./"): P "Escape(""@*_+-./"")"
r = Empty: r = Unescape("%u20AC%41%zz%"): P "Unescape(""%u20AC%41%zz%"")"
r = Empty: r = Hex(255): P "Hex(255)"
r = Empty: r = Hex(-1): P "Hex(-1)"
r = Empty: r = Hex(-1.0): P "Hex(-1.0)"
r = Empty: r = Hex(-32769): P "Hex(-32769)"
r = Empty: r = Hex(Empty): P "Hex(Empty)"
r = Empty: r = Hex(Null): P "Hex(Null)"
r = Empty: r = Hex("-1"): P "Hex(""-1"")"
r = Empty: r = Hex(2.5): P "Hex(2.5)"
r = Empty: r = Hex(4294967296): P "Hex(4294967296)"
r = Empty: r = Oct(8): P "Oct(8)"
r = Empty: r = Oct(-1): P "Oct(-1)"
r = Empty: r = Len(Replace(Space(100000), " ", Space(2000))): P "Len(Replace(Space(100000), "" "", Space(2000)))"
r = Empty: r = Len(String(200000000, "a")): P "Len(String(200000000, ""a""))"
r = Empty: r = Len(Space(1000)): P "Len(Space(1000))"
