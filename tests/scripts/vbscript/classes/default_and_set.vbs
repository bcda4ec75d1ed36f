Class Item
    Public Value
End Class
Class Box
    Private m_items(3)
    Private m_inner
    Public Default Property Get Slot(i) : Slot = m_items(i) : End Property
    Public Property Let Slot(i, v) : m_items(i) = v : End Property
    Public Property Set Inner(o) : Set m_inner = o : End Property
    Public Property Get Inner : Set Inner = m_inner : End Property
End Class
Dim b : Set b = New Box
b(1) = "eins"
WScript.Echo b(1), b.Slot(1)
' expect: eins eins
Dim it : Set it = New Item
it.Value = 9
Set b.Inner = it
WScript.Echo b.Inner.Value
' expect: 9
b.Inner.Value = 10
WScript.Echo it.Value
' expect: 10
