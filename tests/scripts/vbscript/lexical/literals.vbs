' Literals: integer sizes, hex and octal, floating point, strings with quotes, dates, continuation, brackets.
WScript.Echo TypeName(32767), TypeName(32768), TypeName(2147483648)
' expect: Integer Long Double
WScript.Echo &HFF, &HFFFF, &H10000, &O17, &17
' expect: 255 -1 65536 15 15
WScript.Echo TypeName(&HFFFF&), 1.5E3, .5, 2e-3
' expect: Long 1500 0.5 0.002
WScript.Echo "Er sagte ""Hallo"""
' expect: Er sagte "Hallo"
Dim [my var] : [my var] = 7 : WScript.Echo [my var]
' expect: 7
WScript.Echo 1 + _
    2
' expect: 3
REM a comment
WScript.Echo TypeName(#1/2/2003#), CStr(#1/2/2003# - #1/1/2003#) ' trailing comment
' expect: Date 1
