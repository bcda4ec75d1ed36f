Dim e, a(2), o
WScript.Echo TypeName(e), VarType(e), TypeName(Null), VarType(Null), TypeName(1), TypeName(100000)
' expect: Empty 0 Null 1 Integer Long
WScript.Echo TypeName(1.5), TypeName("s"), VarType("s"), TypeName(True), VarType(True)
' expect: Double String 8 Boolean 11
WScript.Echo TypeName(a), VarType(a), IsArray(a), IsArray(e), TypeName(Nothing), IsObject(Nothing)
' expect: Variant() 8204 -1 0 Nothing -1
WScript.Echo IsEmpty(e), IsEmpty(""), IsNull(Null), Len("abc"), Len(123), IsNull(Len(Null))
' expect: -1 0 -1 3 3 -1
WScript.Echo CStr(1.5), CStr(True), CStr(1E+16), CStr(0.00001), CStr(123456789012345)
' expect: 1.5 True 1E+16 1E-05 123456789012345
WScript.Echo TypeName(#12:30:00#), CStr(#1/2/2003#)
' expect: Date 1/2/2003
