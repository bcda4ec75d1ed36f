' Text read as a number, as VBScript converts it: "&H" with at most four digits is an Integer, longer ones and
' "&O" a Long of 32 bits; the rest is not a number. Round and FormatNumber decide a tie on the decimal text.
' locale: en-US
Option Explicit

Dim hexText, n

' CLng reads the text with VBScript's widths
WScript.Echo CLng("&HFFFF"), CLng("&H0FFFF"), CLng("&HFFFFFFFF"), CLng("&H7FFF"), CLng("&H8000")
' expect: -1 65535 -1 32767 -32768
WScript.Echo CLng("&O17"), CLng("&o177777"), CLng(" &H10 ")
' expect: 15 65535 16

' arithmetic with text takes the same reading
hexText = "&HFFFF"
n = hexText + 1 : WScript.Echo n, TypeName(n)
' expect: 0 Double
n = "&O10" * 2 : WScript.Echo n
' expect: 16

' IsNumeric asks the same reader; Echo writes True as -1
WScript.Echo IsNumeric("&HFFFF"), IsNumeric("&O17"), IsNumeric("&O18"), IsNumeric("&H100000000"), IsNumeric("&H 1F")
' expect: -1 -1 0 0 0

' Round: half to the even neighbour, the tie judged on the decimal text (2.675 is 2.67499... in binary)
WScript.Echo Round(2.5), Round(3.5), Round(2.675, 2), Round(0.125, 2), Round(2.75, 1), Round(-2.675, 2)
' expect: 2 4 2.68 0.12 2.8 -2.68

' FormatNumber: half away from zero
WScript.Echo FormatNumber(0.125, 2), FormatNumber(2.675, 2), FormatNumber(2.5, 0), FormatNumber(-0.125, 2)
' expect: 0.13 2.68 3 -0.13

' text that is too wide for 32 bits is no number
n = CLng("&H100000000")
' expect error 13
