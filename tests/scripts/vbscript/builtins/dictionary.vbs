' Scripting.Dictionary: keys of any subtype, insertion order, default Item, renaming, text compare and errors.
' locale: en-US
' expect: Dictionary 0
' expect: 4 one string one double
' expect: 0 -1 -1 -1
' expect: -1 5 -1
' expect: key a String
' expect: key 1 Integer
' expect: key 1 String
' expect: key 2.5 Double
' expect: key missing String
' expect: key b String
' expect: key c String
' expect: A,1,1,2.5,missing,b,c 1,one,string one,double,,5,via Item
' expect: 5 A,1,2.5,b,c
' expect: duplicate 457
' expect: remove missing 32811
' expect: rename missing 32811
' expect: rename onto existing 457
' expect: compare mode of a filled dictionary 5
' expect: 0 -1
' expect: 0 -1 -1 1
' expect: -1 2
' expect: -1 Dictionary
' expect: 4 1000 0
Dim d, k, i, o
Set d = CreateObject("Scripting.Dictionary")
WScript.Echo TypeName(d), d.Count
d.Add "a", 1
d.Add 1, "one"
d.Add "1", "string one"
d.Add 2.5, "double"
WScript.Echo d.Count, d(1), d("1"), d(2.5)
WScript.Echo d.Exists("A"), d.Exists(1), d.Exists(CLng(1)), d.Exists(1.0)
' Reading a missing key adds it with Empty.
WScript.Echo IsEmpty(d("missing")), d.Count, d.Exists("missing")
d("b") = d("b") + 5
d.Item("c") = "via Item"
For Each k In d
    WScript.Echo "key", k, TypeName(k)
Next
d.Key("a") = "A"
WScript.Echo Join(d.Keys, ","), Join(d.Items, ",")
d.Remove "missing"
d.Remove 1
WScript.Echo d.Count, Join(d.Keys, ",")
On Error Resume Next
d.Add "A", 2
WScript.Echo "duplicate", Err.Number
Err.Clear
d.Remove "nothing here"
WScript.Echo "remove missing", Err.Number
Err.Clear
d.Key("nothing here") = "x"
WScript.Echo "rename missing", Err.Number
Err.Clear
d.Key("A") = "b"
WScript.Echo "rename onto existing", Err.Number
Err.Clear
d.CompareMode = vbTextCompare
WScript.Echo "compare mode of a filled dictionary", Err.Number
Err.Clear
On Error GoTo 0
d.RemoveAll
WScript.Echo d.Count, UBound(d.Keys)
d.CompareMode = vbTextCompare
d.Add "Straße", 1
WScript.Echo d.Exists("STRASSE"), d.Exists("straße"), d.Exists("STRAßE"), d.CompareMode
d.Add "Äpfel", 2
WScript.Echo d.Exists("äpfel"), d("ÄPFEL")
Set o = CreateObject("Scripting.Dictionary")
Set d(o) = o
WScript.Echo d.Exists(o), TypeName(d(o))
Set o = Nothing
For i = 1 To 1000
    d("k" & i) = i
Next
For i = 1 To 999
    d.Remove "k" & i
Next
WScript.Echo d.Count, d("k1000"), d.Exists("k500")
