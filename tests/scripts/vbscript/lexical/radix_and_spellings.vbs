' "&H" and "&O" start a number only when a digit of their base follows; otherwise '&' joins a name.
Dim hits, oCount, Hund
hits = 3 : oCount = 4 : Hund = "Bello"
WScript.Echo "a" &hits, "n=" &oCount, "h" &Hund
' expect: a3 n=4 hBello
' With a closing "&" the digits are read as 32 bits, and the value takes the smallest type that holds it.
WScript.Echo &hFF00&, &hFFFF&, TypeName(&hFFFF&), &hFFFFFFFF&, TypeName(&hFFFFFFFF&), TypeName(&h7FFF&)
' expect: 65280 65535 Long -1 Integer Integer
WScript.Echo &HFFFF, TypeName(&HFFFF), &H8000&, &O177777&, &O177777
' expect: -1 Integer 32768 65535 -1
' Old spellings of the comparisons
WScript.Echo 1 =< 2, 2 => 1, 1 >< 2, 2 =< 1
' expect: -1 -1 -1 0
' A number too small for a Double is 0
WScript.Echo 1e-400, TypeName(1E-400), -2.5e-320 * 0
' expect: 0 Double 0
