// JScript's error numbers and German texts, and the translation of JavaScriptCore's exceptions into them.
#pragma once

#include "script/ScriptControl.h"

#include <JavaScriptCore/JavaScript.h>

#include <QString>

#include <utility>

namespace script::jscript {

// Every error the engine reports: symbolic name, JScript number, German text ("%1" takes a name where given).
#define QM_JSCRIPT_ERRORS(X)                                                                                           \
    X(InvalidArgument, 5, "Ungültiger Prozeduraufruf oder ungültiges Argument")                                        \
    X(OutOfMemory, 7, "Nicht genügend Speicher")                                                                       \
    X(SubscriptOutOfRange, 9, "Index außerhalb des gültigen Bereichs")                                                 \
    X(TypeMismatch, 13, "Typen unverträglich")                                                                         \
    X(OutOfStackSpace, 28, "Nicht genügend Stapelspeicher")                                                            \
    X(ObjectRequired, 424, "Objekt erforderlich")                                                                      \
    X(CannotCreateObject, 429, "ActiveX-Komponente kann kein Objekt erstellen: '%1'")                                  \
    X(UnsafeObject, 429,                                                                                               \
      "ActiveX-Komponente kann kein Objekt erstellen: '%1' ist bei sicherer Scriptausführung "                        \
      "nicht erlaubt")                                                                                                 \
    X(NoSuchMember, 438, "Das Objekt unterstützt diese Eigenschaft oder Methode nicht: '%1'")                          \
    X(ActionNotSupported, 445, "Das Objekt unterstützt diese Aktion nicht")                                            \
    X(NotCollection, 451, "Das Objekt ist keine Auflistung")                                                           \
    X(DuplicateKey, 457, "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet")                    \
    X(SyntaxError, 1002, "Syntaxfehler")                                                                               \
    X(UnterminatedString, 1015, "Nicht abgeschlossene Zeichenfolgenkonstante")                                         \
    X(FunctionExpected, 5002, "Funktion erwartet")                                                                     \
    X(AssignToResult, 5003, "Zuweisung an Funktionsergebnis nicht möglich")                                            \
    X(ObjectExpected, 5007, "Objekt erwartet")                                                                         \
    X(IllegalAssignment, 5008, "Unzulässige Zuweisung")                                                                \
    X(Undefined, 5009, "'%1' ist undefiniert")                                                                         \
    X(Uncaught, 5022, "Ausnahme ausgelöst und nicht abgefangen")                                                       \
    X(RegExpSyntax, 5017, "Syntaxfehler in regulärem Ausdruck")                                                        \
    X(RegExpQuantifier, 5018, "Unerwarteter Quantifizierer")                                                           \
    X(RegExpBracket, 5019, "']' in regulärem Ausdruck erwartet")                                                       \
    X(RegExpParenthesis, 5020, "')' in regulärem Ausdruck erwartet")                                                   \
    X(RegExpRange, 5021, "Ungültiger Bereich in Zeichensatz")                                                          \
    X(UriToEncode, 5024, "Der zu codierende URI enthält ein ungültiges Zeichen")                                       \
    X(UriToDecode, 5025, "Der zu decodierende URI ist keine gültige Codierung")                                        \
    X(FractionDigits, 5026, "Anzahl der Nachkommastellen außerhalb des gültigen Bereichs")                             \
    X(Precision, 5027, "Genauigkeit außerhalb des gültigen Bereichs")                                                  \
    X(ArrayLength, 5029, "Die Arraylänge muss eine endliche positive Ganzzahl sein")                                   \
    X(ArrayLengthAssigned, 5030, "Der Arraylänge muss eine endliche positive Zahl zugewiesen werden")                  \
    X(Timeout, -2147467260, "Das Skript wurde abgebrochen, weil es die erlaubte Laufzeit überschritten hat")           \
    X(ElementNotFound, 32811, "Element nicht gefunden")

enum class Err {
#define QM_ENUM(name, number, text) name,
    QM_JSCRIPT_ERRORS(QM_ENUM)
#undef QM_ENUM
};

[[nodiscard]] int errorNumber(Err error);
[[nodiscard]] QString errorText(Err error, const QString& argument = {});
// The text of a catalogue number (the first entry with it), or an empty text for a number not in the catalogue.
[[nodiscard]] QString errorTextOf(int number, const QString& argument = {});

inline const QString kCompileSource = QStringLiteral("JScript-Kompilierungsfehler");
inline const QString kRuntimeSource = QStringLiteral("JScript-Laufzeitfehler");

// An Error object as JScript's own errors look to a script: `number` is the HRESULT (0x800A0000 + number) and
// `description` the text, so `catch (e)` code written for JScript works.
[[nodiscard]] JSValueRef makeErrorValue(JSContextRef ctx, int number, const QString& description);

// JScript's number and text for one of JavaScriptCore's own errors, from its name and message.
[[nodiscard]] std::pair<int, QString> nativeErrorInfo(const QString& name, const QString& message);

// The same and the name JScript gives the error ("TypeError" for an undefined name, "RegExpError" for a pattern
// that does not compile, ...).
struct JScriptError {
    int number;
    QString text;
    QString name;
};
[[nodiscard]] JScriptError jscriptError(const QString& name, const QString& message);

// Fills `error` from an exception value that reached the top of a script call.
void describeException(JSContextRef ctx, JSValueRef exception, ScriptError& error);

} // namespace script::jscript
