' Uses every statement kind of the language once or more and prints what each one did; runs unchanged in
' quillmeter-script and in the Windows host (cscript). Nothing printed depends on the clock, random numbers or locale.
' locale: en-US
' expect: Const: 42 hi 3
' expect: Arrays: 20 12 1 2
' expect: ReDim Preserve: a,b,,d 3
' expect: Copy: a changed
' expect: Erase dynamic, ReDim again: 0 []
' expect: Erase fixed: 2 [] Empty
' expect: ReDim 2D: x 3
' expect: ByRef: 2
' expect: Parenthesised argument: 2
' expect: Call: 3
' expect: ByVal: 3
' expect: Expression argument: 3
' expect: Array element ByRef: 6
' expect: Function: 42 recursion: 3628800
' expect: Exit Sub: done
' expect: Property Get/Let: 11 counter
' expect: Property Let guard: 0
' expect: Default member: counter[7] counter knows secret
' expect: Property Set: second True
' expect: Is: True False True
' expect: Terminate on last reference: init;init;term second;
' expect: After Nothing: init;init;term second;term counter; 9 True True
' expect: Assigning an object without Set: 450
' expect: Private member: 438
' expect: If: positive negative zero
' expect: Single-line If: yes
' expect: Single-line If with two statements: cd
' expect: Select Case: small listed listed letter other
' expect: For Step -3: 10 7 4 1 after -2
' expect: Bounds evaluated once: 1 2 3
' expect: Fractional step: 0.5 1 1.5 2
' expect: Empty range: [] 1
' expect: Exit For: 123 4
' expect: For Each array: x/1/True/
' expect: For Each 2D array: 00 10 01 11 02 12
' expect: For Each Dictionary: one=1 two=2 three=3
' expect: For Each RegExp: ab1@0:1 cd2@4:2 e3@8:3
' expect: Exit For Each: 12
' expect: Do While: 3
' expect: Do Until: 0
' expect: Loop While: 6
' expect: Loop Until: 4
' expect: Exit Do: 8
' expect: Test before and after: 9
' expect: While Wend: 5
' expect: Exit Do in For: 122232
' expect: With: 3 4 12
' expect: Err: 11 VBScript-Laufzeitfehler
' expect: Cleared: 0
' expect: Error in a function: 11 unchanged
' expect: Raise: 1234 mine own error
' expect: Subscript: 9
' expect: Type mismatch: 13
' expect: Member of Nothing: 424
' expect: then branch after an error
' expect: If with an error: 11
' expect: GoTo 0: 0
' expect: Execute: 5 ExecuteGlobal: 12 Eval: 7
' expect: Eval comparison: True
' expect: Execute in a procedure: 11
' expect: Randomize and Stop: ok
' expect: Arithmetic: 14 64 4 3 1 3.5
' expect: Banker's rounding in \ and Mod: 6 6 0 -1
' expect: Concatenation: a1True 12
' expect: Plus: 3 12 1 Double
' expect: Logic: False True False True False False
' expect: Bitwise: 8 14 6 -1 -7 -5
' expect: Precedence: True True 2 1
' expect: Null: True True False True True
' expect: True is -1: -1 0 True
' expect: Compare: True False True True True False
' expect: Compare Empty: True True True
' expect: Compare numbers: True True True
' expect: Subtypes: 0:Empty 1:Null 11:Boolean 17:Byte 2:Integer 3:Long 4:Single 5:Double 6:Currency 7:Date 8:String 9:Box 8204:Variant()
' expect: Literals: Integer Long Long Double Integer Integer Double -1
' expect: Overflow widens: Long 32768 Double 2147483648 Long Integer Byte
' expect: Result types: Integer Double Double Integer Single Currency Date Integer Integer
' expect: Coercions: 1.5 12 True 101 3
' expect: Colons: separated
' expect: Continued: line
' expect: Done
Dim g, arr(2), grid(1, 2), dyn, i, j, s
Private hidden
Public shown
Const Answer = 42, Greeting = "hi"
hidden = 1: shown = 2
' Joins a one-dimensional array with commas; written here because the Windows host under wine lacks Join.
Function Joined(a)
    Dim part
    For Each part In a
        If Not IsEmpty(Joined) Then Joined = Joined & ","
        Joined = Joined & part
    Next
End Function

WScript.Echo "Const: " & Answer & " " & Greeting & " " & (hidden + shown)

' Arrays: fixed, several dimensions, dynamic (ReDim of a plain variable: the Windows host as run under wine
' crashes on ReDim of a variable declared with empty parentheses), ReDim Preserve, Erase, copy on assignment
For i = 0 To 2: arr(i) = i * 10: Next
For i = 0 To 1
    For j = 0 To 2
        grid(i, j) = i & j
    Next
Next
WScript.Echo "Arrays: " & arr(2) & " " & grid(1, 2) & " " & UBound(grid, 1) & " " & UBound(grid, 2)
ReDim dyn(1)
dyn(0) = "a": dyn(1) = "b"
ReDim Preserve dyn(3)
dyn(3) = "d"
WScript.Echo "ReDim Preserve: " & Joined(dyn) & " " & UBound(dyn)
Dim copy
copy = dyn
copy(0) = "changed"
WScript.Echo "Copy: " & dyn(0) & " " & copy(0)
' The Windows host under wine lacks Erase (error 445); it goes on past it here and prints other values.
On Error Resume Next
Erase dyn
ReDim dyn(0)
WScript.Echo "Erase dynamic, ReDim again: " & UBound(dyn) & " [" & dyn(0) & "]"
Erase arr
WScript.Echo "Erase fixed: " & UBound(arr) & " [" & arr(0) & "] " & TypeName(arr(0))
On Error GoTo 0
ReDim dyn(1, 1)
dyn(1, 1) = "x"
ReDim Preserve dyn(1, 3)
WScript.Echo "ReDim 2D: " & dyn(1, 1) & " " & UBound(dyn, 2)

' Procedures
Sub Bump(ByRef n)
    n = n + 1
End Sub
Sub BumpCopy(ByVal n)
    n = n + 100
End Sub
Function Twice(x)
    Twice = x * 2
End Function
Function Fact(n)
    If n <= 1 Then
        Fact = 1
        Exit Function
    End If
    Fact = n * Fact(n - 1)
End Function
Sub EarlyOut(n)
    If n > 0 Then Exit Sub
    WScript.Echo "not reached"
End Sub
Dim v
v = 1
Bump v
WScript.Echo "ByRef: " & v
Bump (v)
WScript.Echo "Parenthesised argument: " & v
Call Bump(v)
WScript.Echo "Call: " & v
BumpCopy v
WScript.Echo "ByVal: " & v
Bump v + 0
WScript.Echo "Expression argument: " & v
Dim list(1)
list(1) = 5
Bump list(1)
WScript.Echo "Array element ByRef: " & list(1)
WScript.Echo "Function: " & Twice(21) & " recursion: " & Fact(10)
EarlyOut 1
Call EarlyOut(2)
WScript.Echo "Exit Sub: done"

' Classes
Dim log
log = ""
Class Counter
    Private mCount
    Public Name
    Private mTarget
    Private Sub Class_Initialize()
        mCount = 0
        Name = "counter"
        log = log & "init;"
    End Sub
    Private Sub Class_Terminate()
        log = log & "term " & Name & ";"
    End Sub
    Public Default Function Item(k)
        Item = Name & "[" & k & "]"
    End Function
    Public Property Get Count()
        Count = mCount
    End Property
    Public Property Let Count(value)
        If value < 0 Then value = 0
        mCount = value
    End Property
    Public Property Set Target(obj)
        Set mTarget = obj
    End Property
    Public Property Get Target()
        Set Target = mTarget
    End Property
    Public Function Add(n)
        mCount = mCount + n
        Set Add = Me
    End Function
    Private Function Secret()
        Secret = "secret"
    End Function
    Public Function CallSecret()
        CallSecret = Me.Name & " knows " & Secret()
    End Function
End Class

Dim c, c2, c3
Set c = New Counter
c.Count = 5
c.Add(2).Add 3
c.Count = c.Count + 1
WScript.Echo "Property Get/Let: " & c.Count & " " & c.Name
c.Count = -4
WScript.Echo "Property Let guard: " & c.Count
WScript.Echo "Default member: " & c(7) & " " & c.CallSecret()
Set c2 = New Counter
c2.Name = "second"
Set c.Target = c2
WScript.Echo "Property Set: " & c.Target.Name & " " & (c.Target Is c2)
Set c3 = c
WScript.Echo "Is: " & (c3 Is c) & " " & (c2 Is c) & " " & (Nothing Is Nothing)
Set c.Target = Nothing
Set c2 = Nothing
WScript.Echo "Terminate on last reference: " & log
Set c3 = Nothing
Set c = Nothing
' TypeName(Nothing) is "Nothing"; not printed because the Windows host under wine crashes on it.
WScript.Echo "After Nothing: " & log & " " & VarType(c) & " " & IsObject(c) & " " & (c Is Nothing)
On Error Resume Next
Dim private1
private1 = New Counter
WScript.Echo "Assigning an object without Set: " & Err.Number
Err.Clear
Set c = New Counter
private1 = c.Secret()
WScript.Echo "Private member: " & Err.Number
Err.Clear
Set c = Nothing
On Error GoTo 0

' If
Function Sign(n)
    If n > 0 Then
        Sign = "positive"
    ElseIf n < 0 Then
        Sign = "negative"
    Else
        Sign = "zero"
    End If
End Function
WScript.Echo "If: " & Sign(3) & " " & Sign(-3) & " " & Sign(0)
If v > 0 Then s = "yes" Else s = "no"
WScript.Echo "Single-line If: " & Trim(s)
If v < 0 Then s = "a" : s = s & "b" Else s = "c" : s = s & "d"
WScript.Echo "Single-line If with two statements: " & Trim(s)

' Select Case
Function Kind(x)
    Select Case x
        Case 1, 2, 3
            Kind = "small"
        Case 4, 5 + 1, Answer
            Kind = "listed"
        Case "a", "b"
            Kind = "letter"
        Case Else
            Kind = "other"
    End Select
End Function
WScript.Echo "Select Case: " & Kind(2) & " " & Kind(6) & " " & Kind(42) & " " & Kind("b") & " " & Kind(99)

' For with Step; the bounds and the step are evaluated once
Dim limit, stepBy
s = ""
For i = 10 To 1 Step -3
    s = s & i & " "
Next
WScript.Echo "For Step -3: " & s & "after " & i
limit = 3: stepBy = 1: s = ""
For i = 1 To limit Step stepBy
    limit = 10: stepBy = 5
    s = s & i & " "
Next
WScript.Echo "Bounds evaluated once: " & Trim(s)
s = ""
For i = 0.5 To 2 Step 0.5
    s = s & i & " "
Next
WScript.Echo "Fractional step: " & Trim(s)
s = ""
For i = 1 To 0
    s = "ran"
Next
WScript.Echo "Empty range: [" & s & "] " & i
s = ""
For i = 1 To 100
    If i = 4 Then Exit For
    s = s & i
Next
WScript.Echo "Exit For: " & s & " " & i

' For Each over arrays, Dictionary keys and RegExp matches
Dim item, d, re, m
s = ""
For Each item In Array("x", 1, True)
    s = s & item & "/"
Next
WScript.Echo "For Each array: " & Trim(s)
s = ""
For Each item In grid
    s = s & item & " "
Next
WScript.Echo "For Each 2D array: " & Trim(s)
Set d = CreateObject("Scripting.Dictionary")
d.Add "one", 1
d.Add "two", 2
d("three") = 3
s = ""
For Each item In d
    s = s & item & "=" & d(item) & " "
Next
WScript.Echo "For Each Dictionary: " & Trim(s)
Set re = New RegExp
re.Pattern = "[a-z]+(\d)"
re.Global = True
s = ""
For Each m In re.Execute("ab1 cd2 e3")
    s = s & m.Value & "@" & m.FirstIndex & ":" & m.SubMatches(0) & " "
Next
WScript.Echo "For Each RegExp: " & Trim(s)
s = ""
For Each item In Array(1, 2, 3, 4)
    If item = 3 Then Exit For
    s = s & item
Next
WScript.Echo "Exit For Each: " & Trim(s)

' Do and While loops
i = 0
Do While i < 3
    i = i + 1
Loop
WScript.Echo "Do While: " & i
Do Until i = 0
    i = i - 1
Loop
WScript.Echo "Do Until: " & i
Do
    i = i + 2
Loop While i < 5
WScript.Echo "Loop While: " & i
Do
    i = i - 1
Loop Until i <= 4
WScript.Echo "Loop Until: " & i
Do
    i = i + 1
    If i >= 8 Then Exit Do
Loop
WScript.Echo "Exit Do: " & i
Do While False
    i = 100
Loop
Do
    i = i + 1
Loop While False
WScript.Echo "Test before and after: " & i
While i > 5
    i = i - 1
Wend
WScript.Echo "While Wend: " & i
s = ""
For i = 1 To 3
    j = 0
    Do
        j = j + 1
        If j = 2 Then Exit Do
    Loop
    s = s & i & j
Next
WScript.Echo "Exit Do in For: " & Trim(s)

' With, nested, and Set
' One member per line: the Windows host under wine rejects a list of members after Public in a class.
Class Box
    Public Width
    Public Inner
End Class
Dim b
Set b = New Box
Set b.Inner = New Box
With b
    .Width = 3
    With .Inner
        .Width = 4
    End With
    s = .Width * .Inner.Width
End With
WScript.Echo "With: " & b.Width & " " & b.Inner.Width & " " & s

' Errors
Function Divide(a, z)
    Divide = "before"
    Divide = a / z
End Function
On Error Resume Next
s = 1 / 0
WScript.Echo "Err: " & Err.Number & " " & Err.Source
Err.Clear
WScript.Echo "Cleared: " & Err.Number
s = "unchanged"
s = Divide(1, 0)
WScript.Echo "Error in a function: " & Err.Number & " " & s
Err.Clear
Err.Raise 1234, "mine", "own error"
WScript.Echo "Raise: " & Err.Number & " " & Err.Source & " " & Err.Description
Err.Clear
Dim missing(1)
missing(5) = 1
WScript.Echo "Subscript: " & Err.Number
Err.Clear
s = CInt("abc")
WScript.Echo "Type mismatch: " & Err.Number
Err.Clear
Set item = Nothing
item.Go
WScript.Echo "Member of Nothing: " & Err.Number
Err.Clear
If 1 / 0 = 1 Then WScript.Echo "then branch after an error"
WScript.Echo "If with an error: " & Err.Number
Err.Clear
On Error GoTo 0
WScript.Echo "GoTo 0: " & Err.Number

' Execute, ExecuteGlobal, Eval, Randomize, Stop. The Windows host under wine lacks Execute, ExecuteGlobal and
' Eval (error 445); it goes on past them here and prints fewer lines.
On Error Resume Next
Execute "Dim viaExecute : viaExecute = 5"
ExecuteGlobal "Function Triple(x) : Triple = 3 * x : End Function"
WScript.Echo "Execute: " & viaExecute & " ExecuteGlobal: " & Triple(4) & " Eval: " & Eval("Triple(2) + 1")
WScript.Echo "Eval comparison: " & Eval("viaExecute = 5")
Sub LocalExecute()
    Dim localVar
    localVar = 1
    Execute "localVar = localVar + 10"
    WScript.Echo "Execute in a procedure: " & localVar
End Sub
LocalExecute
On Error GoTo 0
Randomize 7
Randomize
Stop
WScript.Echo "Randomize and Stop: ok"

' Operators and precedence
WScript.Echo "Arithmetic: " & (2 + 3 * 4) & " " & (2 ^ 3 ^ 2) & " " & (-2 ^ 2) & " " & (7 \ 2) & " " & (7 Mod 3) & " " & (7 / 2)
WScript.Echo "Banker's rounding in \ and Mod: " & (5.5 \ 1) & " " & (6.5 \ 1) & " " & (7.5 Mod 4) & " " & (-7 Mod 3)
WScript.Echo "Concatenation: " & ("a" & 1 & True & Null) & " " & (1 & 2)
WScript.Echo "Plus: " & ("1" + 2) & " " & ("1" + "2") & " " & (1 + Empty) & " " & TypeName("1" + 2)
WScript.Echo "Logic: " & (True And False) & " " & (True Or False) & " " & (True Xor True) & " " & (False Eqv False) & " " & (True Imp False) & " " & (Not True)
WScript.Echo "Bitwise: " & (12 And 10) & " " & (12 Or 10) & " " & (12 Xor 10) & " " & (Not 0) & " " & (12 Eqv 10) & " " & (12 Imp 10)
WScript.Echo "Precedence: " & (1 + 2 = 3 And 2 < 3) & " " & (Not 1 = 2) & " " & (2 * 3 Mod 4) & " " & (10 \ 3 * 2)
WScript.Echo "Null: " & IsNull(Null + 1) & " " & IsNull(Null And True) & " " & (Null And False) & " " & (Null Or True) & " " & IsNull(Null = Null)
WScript.Echo "True is -1: " & CInt(True) & " " & (True + 1) & " " & (True = -1)

' Comparisons of strings and numbers
Dim n5, s5
n5 = 50: s5 = "10"
WScript.Echo "Compare: " & ("10" < "9") & " " & (10 < 9) & " " & (n5 < s5) & " " & (50 < "10") & " " & ("abc" < "abd") & " " & ("a" = "A")
WScript.Echo "Compare Empty: " & (Empty = 0) & " " & (Empty = "") & " " & ("" < "a")
WScript.Echo "Compare numbers: " & (1 = 1.0) & " " & (CByte(3) = 3) & " " & (CCur(2.5) = 2.5)

' Subtypes
Dim o
Set o = New Box
Dim values
values = Array(Empty, Null, True, CByte(1), 1, 100000, CSng(1.5), 1.5, CCur(1), #1/2/2003#, "s", o, Array(1))
s = ""
For Each item In values
    s = s & VarType(item) & ":" & TypeName(item) & " "
Next
WScript.Echo "Subtypes: " & Trim(s)
WScript.Echo "Literals: " & TypeName(32767) & " " & TypeName(32768) & " " & TypeName(2147483647) & " " & TypeName(2147483648) & " " & TypeName(&HFF) & " " & TypeName(&HFFFF) & " " & TypeName(1E3) & " " & (&HFFFF)
WScript.Echo "Overflow widens: " & TypeName(32767 + 1) & " " & (32767 + 1) & " " & TypeName(2147483647 + 1) & " " & (2147483647 + 1) & " " & TypeName(200 * 200) & " " & TypeName(CByte(200) + CByte(100)) & " " & TypeName(CByte(2) * CByte(3))
WScript.Echo "Result types: " & TypeName(1 + 1) & " " & TypeName(1 + 1.5) & " " & TypeName(4 / 2) & " " & TypeName(7 \ 2) & " " & TypeName(CSng(1) + 1) & " " & TypeName(CCur(1) + 1) & " " & TypeName(#1/1/2000# + 1) & " " & TypeName(True + True) & " " & TypeName(Empty + Empty)
WScript.Echo "Coercions: " & CStr(1.5) & " " & CLng("12") & " " & CBool("true") & " " & (CDbl("1e2") + 1) & " " & Int("3")

' Statements on one line, continuation and comments
Dim last: last = "separated": WScript.Echo "Colons: " & last ' trailing comment
Rem a comment statement
WScript.Echo "Continued: " & _
    "line"
WScript.Echo "Done"
