' Array functions: each case echoes its value and subtype, Null, the array, or the error number.
' locale: en-US
' expect: Array(1, "a", Empty) => Array(1|a|) 2
' expect: UBound(Array()) => [-1] Long
' expect: UBound(Array(1, 2, 3)) => [2] Long
' expect: LBound(Array(1, 2)) => [0] Long
' expect: Split("a b c") => Array(a|b|c) 2
' expect: Split("a,b,,c", ",") => Array(a|b||c) 3
' expect: Split("a,b,c", ",", 2) => Array(a|b,c) 1
' expect: Split("a,b,c", ",", 0) => Array() -1
' expect: Split("a,b,c", ",", -2) => ERR 5
' expect: Split("aXbxc", "x", -1, vbTextCompare) => Array(a|b|c) 2
' expect: Split("aXbxc", "x") => Array(aXb|c) 1
' expect: Split("", ",") => Array() -1
' expect: Split("abc", "") => Array(abc) 0
' expect: Split(Null) => ERR 94
' expect: Split(12345, 3) => Array(12|45) 1
' expect: Join(Array(1, 2, 3)) => [1 2 3] String
' expect: Join(Array(1, 2, 3), "") => [123] String
' expect: Join(Array("a", Null, "b"), "-") => ERR 13
' expect: Join(Array()) => [] String
' expect: Join(1) => ERR 13
' expect: Join(Null) => ERR 94
' expect: Filter(Array("ab", "cd", "abc"), "ab") => Array(ab|abc) 1
' expect: Filter(Array("ab", "cd", "abc"), "ab", False) => Array(cd) 0
' expect: Filter(Array("ab", "cd", "AB"), "ab", True, vbTextCompare) => Array(ab|AB) 1
' expect: Filter(Array("ab", "cd"), "x") => Array() -1
' expect: Filter(1, "a") => ERR 13
' expect: Filter(Array("a", Null), "a") => ERR 94
' expect: UBound(Split("a b"), 2) => ERR 9
' expect: UBound(1) => ERR 13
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
r = Empty: r = Array(1, "a", Empty): P "Array(1, ""a"", Empty)"
r = Empty: r = UBound(Array()): P "UBound(Array())"
r = Empty: r = UBound(Array(1, 2, 3)): P "UBound(Array(1, 2, 3))"
r = Empty: r = LBound(Array(1, 2)): P "LBound(Array(1, 2))"
r = Empty: r = Split("a b c"): P "Split(""a b c"")"
r = Empty: r = Split("a,b,,c", ","): P "Split(""a,b,,c"", "","")"
r = Empty: r = Split("a,b,c", ",", 2): P "Split(""a,b,c"", "","", 2)"
r = Empty: r = Split("a,b,c", ",", 0): P "Split(""a,b,c"", "","", 0)"
r = Empty: r = Split("a,b,c", ",", -2): P "Split(""a,b,c"", "","", -2)"
r = Empty: r = Split("aXbxc", "x", -1, vbTextCompare): P "Split(""aXbxc"", ""x"", -1, vbTextCompare)"
r = Empty: r = Split("aXbxc", "x"): P "Split(""aXbxc"", ""x"")"
r = Empty: r = Split("", ","): P "Split("""", "","")"
r = Empty: r = Split("abc", ""): P "Split(""abc"", """")"
r = Empty: r = Split(Null): P "Split(Null)"
r = Empty: r = Split(12345, 3): P "Split(12345, 3)"
r = Empty: r = Join(Array(1, 2, 3)): P "Join(Array(1, 2, 3))"
r = Empty: r = Join(Array(1, 2, 3), ""): P "Join(Array(1, 2, 3), """")"
r = Empty: r = Join(Array("a", Null, "b"), "-"): P "Join(Array(""a"", Null, ""b""), ""-"")"
r = Empty: r = Join(Array()): P "Join(Array())"
r = Empty: r = Join(1): P "Join(1)"
r = Empty: r = Join(Null): P "Join(Null)"
r = Empty: r = Filter(Array("ab", "cd", "abc"), "ab"): P "Filter(Array(""ab"", ""cd"", ""abc""), ""ab"")"
r = Empty: r = Filter(Array("ab", "cd", "abc"), "ab", False): P "Filter(Array(""ab"", ""cd"", ""abc""), ""ab"", False)"
r = Empty: r = Filter(Array("ab", "cd", "AB"), "ab", True, vbTextCompare): P "Filter(Array(""ab"", ""cd"", ""AB""), ""ab"", True, vbTextCompare)"
r = Empty: r = Filter(Array("ab", "cd"), "x"): P "Filter(Array(""ab"", ""cd""), ""x"")"
r = Empty: r = Filter(1, "a"): P "Filter(1, ""a"")"
r = Empty: r = Filter(Array("a", Null), "a"): P "Filter(Array(""a"", Null), ""a"")"
r = Empty: r = UBound(Split("a b"), 2): P "UBound(Split(""a b""), 2)"
r = Empty: r = UBound(1): P "UBound(1)"
