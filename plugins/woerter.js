// woerter.js - the words the speakers use: the 20 most frequent words of at least four letters, and the longest
// message in a text box.
//
// A word is a run of letters (a-z, the umlauts and the other letters of Western European languages), counted in
// lower case, so "Hallo," and "hallo" are one word; digits and punctuation end a word. Only lines with a speaker
// count (see parseChatLine in include.js).

Register("qm.woerter", "W\u00f6rter", "wordsInit", "wordsLine", "wordsSummary", false);

var wordsShown = 20;
var wordsPattern = /[a-z\u00df-\u00f6\u00f8-\u00ff]{4,}/g;
var wordsCount, wordsTotal, wordsDistinct, wordsLongest, wordsLongestSpeaker, wordsLongestTime;

function wordsInit() {
    wordsCount = newCounter();
    wordsTotal = 0;
    wordsDistinct = 0;
    wordsLongest = "";
    wordsLongestSpeaker = "";
    wordsLongestTime = "";
}

function wordsLine(line) {
    if (line === "" || !parseChatLine(line)) return;
    var text = chatText;
    if (text.length > wordsLongest.length) {
        wordsLongest = text;
        wordsLongestSpeaker = chatSpeaker;
        wordsLongestTime = chatTime;
    }
    var found = text.toLowerCase().match(wordsPattern);
    if (found === null) return;
    for (var i = 0; i < found.length; i++) {
        var word = found[i];
        var count = wordsCount[word];
        if (count === undefined) {
            wordsDistinct++;
            count = 0;
        }
        wordsCount[word] = count + 1;
    }
    wordsTotal += found.length;
}

function wordsSummary() {
    AddCaption("W\u00f6rter");
    AddTextValue("W\u00f6rter ab 4 Buchstaben", formatCount(wordsTotal), -1, 2);
    AddTextValue("Davon verschiedene", formatCount(wordsDistinct), -1, 2);
    var top = topN(wordsCount, wordsShown);
    for (var i = 0; i < top.length; i++) {
        AddTextValue((i + 1) + ". " + top[i].key, formatCount(top[i].count), -1, 2);
    }
    var about = wordsLongest === "" ? "" :
        " (" + wordsLongestSpeaker + (wordsLongestTime === "" ? "" : ", " + wordsLongestTime) + ", " +
        formatCount(wordsLongest.length) + " Zeichen)";
    AddTextBox("L\u00e4ngste Nachricht" + about, wordsLongest);
}
