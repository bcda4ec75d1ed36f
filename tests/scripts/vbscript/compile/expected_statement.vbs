WScript.Echo "not run"
)
' expect error 1024
