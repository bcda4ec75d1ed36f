Dim x : x = 2
WScript.Echo Eval("x * 21")
' expect: 42
Execute "x = x + 1"
WScript.Echo x
' expect: 3
ExecuteGlobal "Function Added(n) : Added = n + 100 : End Function"
WScript.Echo Added(1)
' expect: 101
Execute "y = "
' expect error 1023
