ExecuteGlobal "Class Made : Public X : End Class"
Dim m : Set m = New Made
m.X = 5
WScript.Echo TypeName(m), m.X
' expect: Made 5
Execute "WScript.Echo ""inside"""
' expect: inside
