Option Explicit : : Dim w
' Option Explicit followed by empty statements on its own line
w = "ok" :
WScript.Echo w
' expect: ok
