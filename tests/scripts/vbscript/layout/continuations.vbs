' A line continuation may follow a token directly, without a blank: `&_`, `=_`, `+_`, `(_`, `,_`.
Dim s, n
s = "a" &_
    "b"
WScript.Echo s
' expect: ab
n =_
    1 +_
    2
WScript.Echo n
' expect: 3
WScript.Echo Len(_
    "abcd"),_
    Mid("xyz",_
2)
' expect: 4 yz
n = 4_
    + 1
WScript.Echo n
' expect: 5
' and with blanks after the underscore
s = "c" & _   
    "d"
WScript.Echo s
' expect: cd
