' Scripting.FileSystemObject outside the safe subset: writing, appending, reading lines, path helpers and file errors.
' locale: en-US
' expect: 2 [erste Zeile äöü]
' expect: 3 [zweite]
' expect: 4 []
' expect: 5 [angehängt]
' expect: zwei 17
' expect: -1 -1 0
' expect: name.txt C:\dir\sub
' expect: C:\dir\name.txt C:\dir\name.txt
' expect: missing file 53
' expect: exists 58
' expect: past the end 62
' expect: write to a reading stream 54
' expect: 0
' expect: delete missing 53
Dim fso, f, path, line
Set fso = CreateObject("Scripting.FileSystemObject")
path = "qm_fso_fixture.txt"
If fso.FileExists(path) Then fso.DeleteFile path
Set f = fso.CreateTextFile(path, True)
f.WriteLine "erste Zeile äöü"
f.Write "zweite"
f.WriteLine
f.WriteBlankLines 1
f.Close
Set f = fso.OpenTextFile(path, 8)
f.WriteLine "angehängt"
f.Close
Set f = fso.OpenTextFile(path, 1)
Do While Not f.AtEndOfStream
    line = f.ReadLine
    WScript.Echo f.Line, "[" & line & "]"
Loop
f.Close
Set f = fso.OpenTextFile(path)
f.SkipLine
WScript.Echo f.Read(4), Len(f.ReadAll)
f.Close
WScript.Echo fso.FileExists(path), fso.FolderExists("."), fso.FileExists("no such file")
WScript.Echo fso.GetFileName("C:\dir\sub\name.txt"), fso.GetParentFolderName("C:\dir\sub\name.txt")
WScript.Echo fso.BuildPath("C:\dir", "name.txt"), fso.BuildPath("C:\dir\", "name.txt")
On Error Resume Next
Set f = fso.OpenTextFile("no such file.txt")
WScript.Echo "missing file", Err.Number
Err.Clear
Set f = fso.CreateTextFile(path, False)
WScript.Echo "exists", Err.Number
Err.Clear
Set f = fso.OpenTextFile(path, 1)
f.ReadAll
f.ReadLine
WScript.Echo "past the end", Err.Number
Err.Clear
f.Write "x"
WScript.Echo "write to a reading stream", Err.Number
Err.Clear
f.Close
fso.DeleteFile path
WScript.Echo fso.FileExists(path)
fso.DeleteFile path
WScript.Echo "delete missing", Err.Number
