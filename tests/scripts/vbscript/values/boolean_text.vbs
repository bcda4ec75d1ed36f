' Text that names a Boolean converts wherever a Boolean is needed: conditions, Not, And/Or/Xor, CBool.
Dim v
v = Not "False" : WScript.Echo v, TypeName(v)
' expect: -1 Boolean
v = Not "#TRUE#" : WScript.Echo v, TypeName(v)
' expect: 0 Boolean
v = "True" And "#FALSE#" : WScript.Echo v, TypeName(v)
' expect: 0 Boolean
v = "True" Or 0 : WScript.Echo v, TypeName(v)
' expect: -1 Integer
v = Not "5" : WScript.Echo v, TypeName(v)
' expect: -6 Long
WScript.Echo CBool("#TRUE#"), CBool("  false "), CBool("TRUE")
' expect: -1 0 -1
If "#TRUE#" Then WScript.Echo "then"
' expect: then
Do While "False"
    WScript.Echo "not run"
Loop
On Error Resume Next
v = Not "ja"
WScript.Echo Err.Number
' expect: 13
