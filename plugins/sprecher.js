// sprecher.js - who writes: lines per speaker, the ten most active speakers with their counts and shares as value
// rows with colour keys, the rest together, and a bar of the shares.

Register("qm.sprecher", "Sprecher", "speakersInit", "speakersLine", "speakersSummary", false);

var speakersShown = 10;
var speakersCount, speakersTotal, speakersDistinct;

function speakersInit() {
    speakersCount = newCounter();
    speakersTotal = 0;
    speakersDistinct = 0;
}

function speakersLine(line) {
    if (line === "" || !parseChatLine(line)) return;
    var count = speakersCount[chatSpeaker];
    if (count === undefined) {
        speakersDistinct++;
        count = 0;
    }
    speakersCount[chatSpeaker] = count + 1;
    speakersTotal++;
}

function speakersSummary() {
    AddCaption("Sprecher");
    if (speakersTotal === 0) {
        AddTextValue("Zeilen mit Sprecher", "keine", -1, 1);
        return;
    }
    AddTextValue("Zeilen mit Sprecher", formatCount(speakersTotal), -1, 1);
    AddTextValue("Verschiedene Sprecher", formatCount(speakersDistinct), -1, 1);

    var top = topN(speakersCount, speakersShown);
    var labels = [], values = [], colors = [], rest = speakersTotal;
    for (var i = 0; i < top.length; i++) {
        var color = paletteColor(i);
        AddTextValue((i + 1) + ". " + top[i].key,
                     formatCount(top[i].count) + " (" + formatShare(top[i].count, speakersTotal) + ")", color, 1);
        labels.push(barItem(top[i].key));
        values.push(top[i].count);
        colors.push(color);
        rest -= top[i].count;
    }
    if (rest > 0) {
        AddTextValue("Alle anderen", formatCount(rest) + " (" + formatShare(rest, speakersTotal) + ")", restColor, 1);
        labels.push("Alle anderen");
        values.push(rest);
        colors.push(restColor);
    }
    AddBar(labels.join("|"), values.join("|"), colors.join("|"));
}
