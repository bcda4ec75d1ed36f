Dim fixed(2), dynamic()
fixed(1) = "x"
Erase fixed
WScript.Echo UBound(fixed), IsEmpty(fixed(1))
' expect: 2 -1
ReDim dynamic(3)
Erase dynamic
Dim n : n = UBound(dynamic)
' expect error 9
