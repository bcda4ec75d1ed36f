WScript.Echo Me
' expect error 1037
