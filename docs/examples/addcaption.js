Register("beispiel.caption", "AddCaption", "", "", "captionSummary", false);

function captionSummary() {
    AddCaption("Kan\u00e4le");
}
