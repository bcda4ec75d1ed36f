' Counts the lines of the log and nothing else: the smallest line procedure a VBScript plugin can have.
Dim countedLines
countedLines = 0

Sub CountLine(text)
    countedLines = countedLines + 1
End Sub

Register "bench.count.vbs", "Zeilen (VBScript)", "", "CountLine", "", False
