Option Explicit
' ReDim declares what it sizes: a global at module level, a local in a procedure unless the name is known.
ReDim list(2)
list(2) = "c"
WScript.Echo UBound(list), list(2)
' expect: 2 c
Sub Fill()
    ReDim Preserve list(3)
    list(3) = "d"
    ReDim own(1)
    own(1) = "eigen"
    WScript.Echo own(1), UBound(later)
End Sub
Dim later(4)
Fill
WScript.Echo UBound(list), list(3), list(2)
' expect: eigen 4
' expect: 3 d c
Function Sizes(n)
    ReDim parts(n)
    Sizes = UBound(parts)
End Function
WScript.Echo Sizes(5), Sizes(1)
' expect: 5 1
