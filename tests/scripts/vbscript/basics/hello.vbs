' expect: Hallo 3
Dim a, b
a = 1 : b = 2
WScript.Echo "Hallo", a + b
