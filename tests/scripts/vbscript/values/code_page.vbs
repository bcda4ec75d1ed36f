' Asc and Chr speak Windows-1252. A C1 control character has its own code, as the platform's best-fit conversion
' gives it, although the code page shows 128 as the euro sign; a character beyond the code page is "?".
Option Explicit

WScript.Echo Asc(ChrW(128)), Asc(ChrW(129)), Asc(ChrW(159)), Asc(ChrW(8364)), Asc(ChrW(376)), Asc(ChrW(256))
' expect: 128 129 159 128 159 63
WScript.Echo AscW(Chr(128)), AscW(Chr(129)), AscW(Chr(159)), AscW(Chr(255))
' expect: 8364 129 376 255
