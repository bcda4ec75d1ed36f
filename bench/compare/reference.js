// reference.js - the comparison's reference logic as a JScript plugin, written the way a JScript 5.8 author
// writes: plain objects as tables, nothing newer than the language of that time.
//
// Per line: lines and characters; the speaker (after the last "] " before the first ": ", or after the last blank
// before it) counted per name; the words of the message after that ": ", split on blanks, counted per word; lines
// per hour from "[HH:". The summary shows the figures as one text, the same text that reference.vbs and
// reference.py print. The bare JavaScriptCore host (jsc_host.c) and node (node_host.js) run this same file.

Register("bench.reference.js", "Referenz (JScript)", "refInit", "refLine", "refSummary", false);

var refLines, refChars, refWords, refSpeakers, refWordCounts, refDistinctWords, refHours;

function refInit() {
    refLines = 0;
    refChars = 0;
    refWords = 0;
    refSpeakers = {};
    refWordCounts = {};
    refDistinctWords = 0;
    refHours = [];
    for (var h = 0; h < 24; h++) refHours[h] = 0;
}

function refLine(line) {
    refLines++;
    refChars += line.length;
    var colon = line.indexOf(": ");
    if (colon >= 0) {
        var start = colon >= 2 ? line.lastIndexOf("] ", colon - 2) : -1;
        if (start >= 0) {
            start += 2;
        } else {
            start = line.lastIndexOf(" ", colon - 1) + 1;
        }
        var speaker = line.substring(start, colon);
        if (refSpeakers.hasOwnProperty(speaker)) {
            refSpeakers[speaker]++;
        } else {
            refSpeakers[speaker] = 1;
        }
        var words = line.substring(colon + 2).split(" ");
        for (var i = 0; i < words.length; i++) {
            var word = words[i];
            if (word.length > 0) {
                refWords++;
                if (refWordCounts.hasOwnProperty(word)) {
                    refWordCounts[word]++;
                } else {
                    refWordCounts[word] = 1;
                    refDistinctWords++;
                }
            }
        }
    }
    if (line.charAt(0) === "[" && line.charAt(3) === ":") {
        var hour = line.substring(1, 3);
        if (/^[0-9][0-9]$/.test(hour)) {
            hour = parseInt(hour, 10);
            if (hour <= 23) refHours[hour]++;
        }
    }
}

function refSummary() {
    var names = [], speaker;
    for (speaker in refSpeakers) {
        if (refSpeakers.hasOwnProperty(speaker)) names.push(speaker);
    }
    // The largest counts first, equal counts by name.
    names.sort(function (a, b) {
        if (refSpeakers[a] !== refSpeakers[b]) return refSpeakers[b] - refSpeakers[a];
        return a < b ? -1 : a > b ? 1 : 0;
    });
    var top = [];
    for (var i = 0; i < names.length && i < 5; i++) top.push(names[i] + " " + refSpeakers[names[i]]);
    var report = "lines: " + refLines + "\r\n" +
                 "characters: " + refChars + "\r\n" +
                 "words: " + refWords + "\r\n" +
                 "speakers: " + names.length + "\r\n" +
                 "distinct words: " + refDistinctWords + "\r\n" +
                 "top speakers: " + top.join(", ") + "\r\n" +
                 "lines per hour: " + refHours.join(" ");
    AddTextBox("Referenz", report);
}
