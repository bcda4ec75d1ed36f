// The host-error catalogue: every error a host object raises, and the words both engines use for the errors they
// have in common.
//
// One row per error: symbolic name, VBScript number, German text. "%1" and "%2" take the details a row names; a
// row without them that is given one detail names it VBScript's way, "text: 'detail'". The first row of a number
// holds the number's own text: the VBScript catalogue (vbscript/Errors.h) and the JScript one (jscript/JsErrors.h)
// take the text of every number listed here from here, and the JScript prelude asks for it by number, so an error
// both engines report reads the same in both. Later rows of a number are the host's own explanations of it.
#pragma once

#include <QString>
#include <QStringList>

namespace script {

// X(name, number, text)
#define QM_HOST_ERRORS(X)                                                                                              \
    /* the numbers' own texts */                                                                                       \
    X(InvalidCall, 5, "Ungültiger Prozeduraufruf oder ungültiges Argument")                                            \
    X(Overflow, 6, "Überlauf")                                                                                         \
    X(OutOfMemory, 7, "Nicht genügend Arbeitsspeicher")                                                                \
    X(SubscriptOutOfRange, 9, "Index außerhalb des gültigen Bereichs")                                                 \
    X(TypeMismatch, 13, "Typen unverträglich")                                                                         \
    X(OutOfStringSpace, 14, "Nicht genügend Zeichenfolgenspeicher")                                                    \
    X(OutOfStackSpace, 28, "Nicht genügend Stapelspeicher")                                                            \
    X(FileNotFound, 53, "Datei nicht gefunden")                                                                        \
    X(BadFileMode, 54, "Dateimodus falsch")                                                                            \
    X(DeviceIoError, 57, "E/A-Gerätefehler")                                                                           \
    X(FileAlreadyExists, 58, "Datei existiert bereits")                                                                \
    X(InputPastEnd, 62, "Einlesen hinter Dateiende")                                                                   \
    X(PermissionDenied, 70, "Zugriff verweigert")                                                                      \
    X(PathNotFound, 76, "Pfad nicht gefunden")                                                                         \
    X(ObjectNotSet, 91, "Objektvariable nicht festgelegt")                                                             \
    X(ObjectRequired, 424, "Objekt erforderlich")                                                                      \
    X(CannotCreateObject, 429, "ActiveX-Komponente kann Objekt nicht erstellen")                                       \
    X(NoSuchMember, 438, "Das Objekt unterstützt diese Eigenschaft oder Methode nicht")                                \
    X(ActionNotSupported, 445, "Objekt unterstützt diese Aktion nicht")                                                \
    X(WrongArgumentCount, 450, "Falsche Anzahl an Argumenten oder ungültige Eigenschaftszuweisung")                    \
    X(NotACollection, 451, "Objekt ist keine Auflistung")                                                              \
    X(DuplicateKey, 457, "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet")                    \
    X(ElementNotFound, 32811, "Element nicht gefunden")                                                                \
    /* E_ABORT, what a host sees for an aborted script; no error handler of the script catches it */                   \
    X(Timeout, -2147467260, "Das Skript wurde abgebrochen, weil es die erlaubte Laufzeit überschritten hat")           \
    /* the host's explanations */                                                                                      \
    /* JScript names why the safe subset refuses an object; VBScript keeps Err.Description bare, as its Windows */     \
    /* engine does, and names the object in the message only: a deliberate difference */                               \
    X(UnsafeObject, 429,                                                                                               \
      "ActiveX-Komponente kann Objekt nicht erstellen: '%1' ist bei sicherer Scriptausführung nicht erlaubt")          \
    X(RegistryIndex, 9, "Index außerhalb des gültigen Bereichs: %1")                                                   \
    X(SwitchNotANumber, 13, "Typen unverträglich: Der Wert '%1' für das Plugin '%2' in setup.ini ist keine Zahl")      \
    X(NotARegistry, 13, "Typen unverträglich: PluginFunctions nimmt nur eine Plugin-Liste oder Nothing auf")           \
    X(NotAResultWindow, 13, "Typen unverträglich: SummaryWindow nimmt nur ein Ergebnisfenster oder Nothing auf")       \
    X(NoResultWindow, 91,                                                                                              \
      "Objektvariable nicht festgelegt: Es gibt noch kein Ergebnisfenster (SummaryWindow ist leer).")                  \
    X(BarTooManyItems, 9, "AddBar: Eine Liste hat mehr als 256 Einträge.")                                             \
    X(BarItemNotANumber, 13, "AddBar: Der Listeneintrag „%1“ ist keine Zahl.")                                         \
    X(BarOverflow, 6, "AddBar: Überlauf – die Werte des Balkens sind zu groß.")                                        \
    X(RowsOverflow, 6, "AddValueDisplay: Überlauf – Rows muss zwischen -32768 und 32767 liegen.")                      \
    X(ScriptTooLarge, 7, "Nicht genügend Arbeitsspeicher, um das Script zu laden")

enum class HostErr {
#define QM_HOST_ERROR_ENUM(name, number, text) name,
    QM_HOST_ERRORS(QM_HOST_ERROR_ENUM)
#undef QM_HOST_ERROR_ENUM
};

inline constexpr int kHostErrorNumbers[] = {
#define QM_HOST_ERROR_NUMBER(name, number, text) number,
    QM_HOST_ERRORS(QM_HOST_ERROR_NUMBER)
#undef QM_HOST_ERROR_NUMBER
};

[[nodiscard]] constexpr int hostErrorNumber(HostErr error) {
    return kHostErrorNumbers[static_cast<int>(error)];
}
// The row's text with its details filled in (see above).
[[nodiscard]] QString hostErrorText(HostErr error, const QStringList& details = {});
// The own text of a number the catalogue lists, or an empty text for any other.
[[nodiscard]] QString hostErrorTextOf(int number);

} // namespace script
