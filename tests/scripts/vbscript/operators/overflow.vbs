WScript.Echo 2147483647 \ 1
' expect: 2147483647
WScript.Echo 1E20 \ 1
' expect error 6
