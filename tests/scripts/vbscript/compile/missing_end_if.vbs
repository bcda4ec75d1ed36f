If True Then
    WScript.Echo "never"
' expect error 1014
