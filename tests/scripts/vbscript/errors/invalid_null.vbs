WScript.Echo CStr(Null)
' expect error 94
