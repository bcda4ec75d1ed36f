Sub Bump(n) : n = n + 1 : End Sub
Class Tally
    Private m_n
    Public Items
    Private Sub Class_Initialize : m_n = 0 : ReDim Items(1) : End Sub
    Public Sub Hit : Bump m_n : End Sub
    Public Property Get N : N = m_n : End Property
    Public Function Self : Set Self = Me : End Function
End Class
Dim t : Set t = New Tally
t.Hit : t.Hit
WScript.Echo t.N, t.Self.N, t.Self Is t
' expect: 2 2 -1
t.Items(1) = "one"
WScript.Echo t.Items(1), UBound(t.Items)
' expect: one 1
