// woerter.js - the words the speakers use: the 20 most frequent words of at least four letters, and the longest
// message in a text box.
//
// A word is a run of letters (a-z, the umlauts and the other letters of Western European languages), counted in
// lower case, so "Hallo," and "hallo" are one word; digits and punctuation end a word. Only lines with a speaker
// count (see parseChatLine in include.js).

Register("qm.woerter", "W\u00f6rter", "wordsInit", "wordsLine", "wordsSummary", false);

var wordsShown = 20;
var wordsShortest = 4;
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
    // The words are found by a loop over the characters rather than with a regular expression and match(): it finds
    // the same words several times faster, and this runs for every line of the log.
    var lower = text.toLowerCase(), start = -1;
    for (var i = 0; i <= lower.length; i++) {
        if (i < lower.length && isWordLetter(lower.charCodeAt(i))) {
            if (start < 0) start = i;
        } else if (start >= 0) {
            if (i - start >= wordsShortest) countWord(lower.substring(start, i));
            start = -1;
        }
    }
}

// a-z, and the lower-case letters of Western European languages: \u00df (sharp s) to \u00f6, \u00f8 to \u00ff.
function isWordLetter(code) {
    return (code >= 97 && code <= 122) || (code >= 0xdf && code <= 0xf6) || (code >= 0xf8 && code <= 0xff);
}

function countWord(word) {
    var count = wordsCount[word];
    if (count === undefined) {
        wordsDistinct++;
        count = 0;
    }
    wordsCount[word] = count + 1;
    wordsTotal++;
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
