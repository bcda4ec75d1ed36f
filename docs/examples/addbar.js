Register("beispiel.bar", "AddBar", "", "", "barSummary", false);

function barSummary() {
    AddBar("Anna|Bernd|Carla|Alle anderen", "120|95|60|725",
           [paletteColor(0), paletteColor(1), paletteColor(2), restColor].join("|"));
}
