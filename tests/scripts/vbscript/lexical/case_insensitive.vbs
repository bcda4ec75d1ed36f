dim Counter
COUNTER = 5
wscript.echo counter
' expect: 5
SUB Shout(x) : WScript.Echo UCase_(x) : END SUB
Function UCase_(s) : ucase_ = s & "!" : End Function
shout "hi"
' expect: hi!
