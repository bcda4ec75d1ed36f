// kanaele.js - lines per channel ("[Gilde]" after the time stamp), the most used channels with their shares as
// value rows with colour keys, and a bar of the shares.

Register("qm.kanaele", "Kan\u00e4le", "channelsInit", "channelsLine", "channelsSummary", false);

var channelsShown = 11;
var channelsCount, channelsTotal, channelsDistinct, channelsWithout;

function channelsInit() {
    channelsCount = newCounter();
    channelsTotal = 0;
    channelsDistinct = 0;
    channelsWithout = 0;
}

function channelsLine(line) {
    if (line === "") return;
    parseChatLine(line);
    if (chatChannel === "") {
        channelsWithout++;
        return;
    }
    var count = channelsCount[chatChannel];
    if (count === undefined) {
        channelsDistinct++;
        count = 0;
    }
    channelsCount[chatChannel] = count + 1;
    channelsTotal++;
}

function channelsSummary() {
    AddCaption("Kan\u00e4le");
    if (channelsTotal === 0) {
        AddTextValue("Zeilen mit Kanal", "keine", -1, 1);
        return;
    }
    AddTextValue("Verschiedene Kan\u00e4le", formatCount(channelsDistinct), -1, 1);
    AddTextValue("Zeilen ohne Kanal", formatCount(channelsWithout), -1, 1);

    var top = topN(channelsCount, channelsShown);
    var labels = [], values = [], colors = [], rest = channelsTotal;
    for (var i = 0; i < top.length; i++) {
        var color = paletteColor(i);
        AddTextValue(top[i].key, formatCount(top[i].count) + " (" + formatShare(top[i].count, channelsTotal) + ")",
                     color, 3);
        labels.push(barItem(top[i].key));
        values.push(top[i].count);
        colors.push(color);
        rest -= top[i].count;
    }
    if (rest > 0) {
        AddTextValue("\u00dcbrige Kan\u00e4le", formatCount(rest) + " (" + formatShare(rest, channelsTotal) + ")",
                     restColor, 3);
        labels.push("\u00dcbrige");
        values.push(rest);
        colors.push(restColor);
    }
    AddBar(labels.join("|"), values.join("|"), colors.join("|"));
}
