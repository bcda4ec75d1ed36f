// include.js - helpers for plugins written in JScript.
//
// Quillmeter loads this file before every other JScript plugin, into the same global scope, so every plugin can
// call these functions. Texts here stay plain ASCII: the file is read in the Windows-1252 code page, and
// non-ASCII characters are written as \u escapes.

// ---------------------------------------------------------------------------------------------------------------
// Splitting a chat line.
//
// parseChatLine(line) understands these forms:
//   [23:59:01] [Gilde] Name: Text      time stamp, channel, speaker
//   23:59:01 Name: Text                time stamp without brackets (also 23:59)
//   [23:59] <Name> Text                speaker in angle brackets
//   Name: Text                         speaker only
//   [23:59:01] Name betritt die Welt.  no speaker (system messages and the like)
// It fills chatTime, chatChannel, chatSpeaker and chatText ("" where the line has none; chatText is the whole
// rest of the line when there is no speaker) and returns true when the line has a speaker. A speaker written
// as "Name: " must not contain a blank, so "Der Server startet neu: gleich" stays a line without a speaker.
// The result of the last call is kept, so several plugins asking about the same line pay only once.

var chatTime = "", chatChannel = "", chatSpeaker = "", chatText = "";
var chatLastLine = null, chatLastHasSpeaker = false;

// One regular expression does the work; it always matches. Its groups:
//   1 time in brackets "[12:34:56] " or "[12:34] " (the blank after it is optional), or
//   2 time without brackets "12:34:56 " or "12:34 ";
//   3 channel "[Gilde] ";
//   4, 5 speaker and text of "<Name> Text", or
//   6, 7 speaker and text of "Name: Text" (a name without blanks that does not start with "<"), or
//   8 the text of a line without a speaker.
var chatPattern = new RegExp(
    "^(?:\\[([0-9][0-9]:[0-9][0-9](?::[0-9][0-9])?)\\] ?|([0-9][0-9]:[0-9][0-9](?::[0-9][0-9])?) )?" +
    "(?:\\[([^\\]]+)\\] ?)?" +
    "(?:<([^>]+)> ?([\\s\\S]*)|([^ <][^ ]*?): ([\\s\\S]*)|([\\s\\S]*))$");

function parseChatLine(line) {
    if (line === chatLastLine) return chatLastHasSpeaker;
    var parts = chatPattern.exec(line);
    chatTime = parts[1] || parts[2] || "";
    chatChannel = parts[3] || "";
    chatSpeaker = parts[4] || parts[6] || "";
    // Which text group took part follows from the speaker group that did: a group that took no part reads as
    // "" in JScript (undefined elsewhere), so its value alone does not tell.
    chatText = parts[4] ? parts[5] : parts[6] ? parts[7] : parts[8] || "";
    chatLastLine = line;
    chatLastHasSpeaker = chatSpeaker !== "";
    return chatLastHasSpeaker;
}

// ---------------------------------------------------------------------------------------------------------------
// Counting.

// The number of words in `text`: pieces between blanks that are not empty.
function countWords(text) {
    var n = 0, inWord = false;
    for (var i = 0; i < text.length; i++) {
        if (text.charCodeAt(i) === 32) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            n++;
        }
    }
    return n;
}

// An empty table for counting by name. Unlike {}, it has no inherited members, so names such as "constructor"
// or "__proto__" count like any other.
function newCounter() {
    return Object.create ? Object.create(null) : {};
}

// Adds one (or `amount`) to the count of `key`.
function countKey(table, key, amount) {
    table[key] = (table[key] || 0) + (amount === undefined ? 1 : amount);
}

// The `n` keys with the largest counts, largest first; equal counts are ordered by key. `table` is a counter
// from newCounter() (or any object whose own properties are counts) or a Scripting.Dictionary.
// Returns an array of { key: ..., count: ... }.
function topN(table, n) {
    var top = [];
    if (n <= 0) return top;
    var consider = function (key, count) {
        var last = top.length - 1;
        if (top.length === n && !ranksBefore(count, key, top[last].count, top[last].key)) return;
        if (top.length === n) top.pop();
        var i = top.length;
        while (i > 0 && ranksBefore(count, key, top[i - 1].count, top[i - 1].key)) i--;
        top.splice(i, 0, { key: key, count: count });
    };
    if (typeof table.Exists !== "undefined" && typeof table.Keys !== "undefined") {
        var keys = new VBArray(table.Keys()).toArray();
        for (var k = 0; k < keys.length; k++) consider(keys[k], table.Item(keys[k]));
    } else {
        for (var key in table) {
            if (Object.prototype.hasOwnProperty.call(table, key)) consider(key, table[key]);
        }
    }
    return top;
}

function ranksBefore(countA, keyA, countB, keyB) {
    return countA > countB || (countA === countB && keyA < keyB);
}

// ---------------------------------------------------------------------------------------------------------------
// Showing numbers the German way.

// 1234567 -> "1.234.567"
function formatCount(n) {
    var digits = String(Math.floor(Math.abs(n)));
    var out = "";
    while (digits.length > 3) {
        out = "." + digits.substring(digits.length - 3) + out;
        digits = digits.substring(0, digits.length - 3);
    }
    return (n < 0 ? "-" : "") + digits + out;
}

// A ratio with `decimals` places and a decimal comma; a half goes to the even neighbour, as everywhere in
// Quillmeter. formatDecimal(1, 8, 2) -> "0,12"
function formatDecimal(numerator, denominator, decimals) {
    if (denominator === 0) return "0" + (decimals > 0 ? "," + repeatText("0", decimals) : "");
    var scale = Math.pow(10, decimals);
    var scaled = roundHalfEven((numerator * scale) / denominator);
    var whole = formatCount(Math.floor(scaled / scale));
    if (decimals === 0) return whole;
    var fraction = String(scaled % scale);
    return whole + "," + repeatText("0", decimals - fraction.length) + fraction;
}

// "12,5 %" for 1 of 8
function formatShare(part, total) {
    return formatDecimal(part * 100, total, 1) + " %";
}

function roundHalfEven(x) {
    var down = Math.floor(x), diff = x - down;
    if (diff > 0.5 || (diff === 0.5 && down % 2 !== 0)) return down + 1;
    return down;
}

function repeatText(s, count) {
    var out = "";
    for (var i = 0; i < count; i++) out += s;
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Colours, as the display methods take them: blue * 65536 + green * 256 + red.

// 24 colours that are easy to tell apart, for colour keys and bar pieces. paletteColor(i) repeats after 24.
var chatPalette = [
    "e6194b", "3cb44b", "4363d8", "f58231", "911eb4", "42d4f4", "f032e6", "bfef45",
    "469990", "9a6324", "ffe119", "800000", "000075", "808000", "fabed4", "aaffc3",
    "dcbeff", "ffd8b1", "1b9e77", "d95f02", "7570b3", "e7298a", "66a61e", "e6ab02"
];

function paletteColor(i) {
    return colorFromHex(chatPalette[((i % chatPalette.length) + chatPalette.length) % chatPalette.length]);
}

// The colour of "the rest" in keys and bars: a neutral grey.
var restColor = colorFromRGB(160, 160, 160);

function colorFromRGB(red, green, blue) {
    return blue * 65536 + green * 256 + red;
}

// "rrggbb" as web pages write colours -> the display methods' colour value.
function colorFromHex(rgb) {
    return colorFromRGB(parseInt(rgb.substring(0, 2), 16), parseInt(rgb.substring(2, 4), 16),
                        parseInt(rgb.substring(4, 6), 16));
}

// A bar list ("a|b|c") must not hold "|" inside one item.
function barItem(text) {
    return String(text).split("|").join("/");
}
