Randomize
Stop
Randomize 42
WScript.Echo "ok"
' expect: ok
