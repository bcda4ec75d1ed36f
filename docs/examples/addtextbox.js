Register("beispiel.textbox", "AddTextBox", "", "", "textBoxSummary", false);

function textBoxSummary() {
    AddTextBox("L\u00e4ngste Nachricht (Anna, 23:59:01)",
               "Hat jemand Lust auf den Drachen heute Abend? Wir brauchen noch einen Heiler und zwei K\u00e4mpfer.");
}
