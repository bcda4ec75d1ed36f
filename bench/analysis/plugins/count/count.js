// Counts the lines of the log and nothing else: the smallest line procedure a JScript plugin can have.
var countedLines = 0;

function CountLine(text) {
    countedLines++;
}

Register("bench.count.js", "Zeilen (JScript)", "", "CountLine", "", false);
