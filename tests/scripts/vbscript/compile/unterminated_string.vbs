WScript.Echo "open
' expect error 1033
