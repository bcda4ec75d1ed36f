Class Counter
    Private m_count
    Public Name
    Private Sub Class_Initialize
        m_count = 0
        Name = "unnamed"
    End Sub
    Public Sub Add(n) : m_count = m_count + n : End Sub
    Public Property Get Count : Count = m_count : End Property
    Public Property Let Count(v) : m_count = v : End Property
    Public Function Describe() : Describe = Name & "=" & Me.Count : End Function
End Class
Dim c : Set c = New Counter
c.Add 5 : c.Add 2
WScript.Echo c.Count, c.Describe()
' expect: 7 unnamed=7
c.Count = 100 : c.Name = "hits"
WScript.Echo c.Describe, TypeName(c), IsObject(c), VarType(c)
' expect: hits=100 Counter -1 9
Dim d : Set d = c
d.Add 1
WScript.Echo c.Count, c Is d, c Is Nothing
' expect: 101 -1 0
Set d = Nothing
WScript.Echo d Is Nothing, TypeName(d)
' expect: -1 Nothing
