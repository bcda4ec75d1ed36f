// The error catalogue of the VBScript interpreter and the one exception type it throws.
//
// Every runtime and compile error the interpreter raises is one row of VBS_ERRORS: its VBScript number, the
// symbolic name throw sites use, and the German description the Err object and the host see.
#pragma once

#include <QString>

#include <exception>

namespace vbs {

// X(number, name, description) -- ordered by number; compile errors start at 1001.
#define VBS_ERRORS(X)                                                                                                  \
    X(5, InvalidCall, "Ungültiger Prozeduraufruf oder ungültiges Argument")                                            \
    X(6, Overflow, "Überlauf")                                                                                         \
    X(7, OutOfMemory, "Nicht genügend Arbeitsspeicher")                                                                \
    X(9, SubscriptOutOfRange, "Index außerhalb des gültigen Bereichs")                                                 \
    X(10, ArrayLocked, "Dieses Datenfeld ist fest oder temporär gesperrt")                                             \
    X(11, DivisionByZero, "Division durch Null")                                                                       \
    X(13, TypeMismatch, "Typen unverträglich")                                                                         \
    X(14, OutOfStringSpace, "Nicht genügend Zeichenfolgenspeicher")                                                    \
    X(17, CannotPerformOperation, "Angeforderte Operation kann nicht ausgeführt werden")                               \
    X(28, OutOfStackSpace, "Nicht genügend Stapelspeicher")                                                            \
    X(35, UndefinedProcedure, "Sub oder Function nicht definiert")                                                     \
    X(48, DllLoadError, "Fehler beim Laden einer DLL")                                                                 \
    X(51, InternalError, "Interner Fehler")                                                                            \
    X(52, BadFileName, "Dateiname oder -nummer falsch")                                                                \
    X(53, FileNotFound, "Datei nicht gefunden")                                                                        \
    X(54, BadFileMode, "Dateimodus falsch")                                                                            \
    X(55, FileAlreadyOpen, "Datei bereits geöffnet")                                                                   \
    X(57, DeviceIoError, "E/A-Gerätefehler")                                                                           \
    X(58, FileAlreadyExists, "Datei existiert bereits")                                                                \
    X(61, DiskFull, "Datenträger voll")                                                                                \
    X(62, InputPastEnd, "Einlesen hinter Dateiende")                                                                   \
    X(67, TooManyFiles, "Zu viele Dateien")                                                                            \
    X(68, DeviceUnavailable, "Gerät nicht verfügbar")                                                                  \
    X(70, PermissionDenied, "Zugriff verweigert")                                                                      \
    X(71, DiskNotReady, "Datenträger nicht bereit")                                                                    \
    X(74, CannotRename, "Umbenennen bei Angabe eines anderen Laufwerks nicht möglich")                                 \
    X(75, PathAccessError, "Fehler beim Zugriff auf Pfad/Datei")                                                       \
    X(76, PathNotFound, "Pfad nicht gefunden")                                                                         \
    X(91, ObjectNotSet, "Objektvariable nicht festgelegt")                                                             \
    X(92, ForNotInitialized, "For-Schleife nicht initialisiert")                                                       \
    X(94, InvalidUseOfNull, "Unzulässige Verwendung von Null")                                                         \
    X(322, CannotCreateTempFile, "Erforderliche temporäre Datei kann nicht erstellt werden")                           \
    X(424, ObjectRequired, "Objekt erforderlich")                                                                      \
    X(429, CannotCreateObject, "ActiveX-Komponente kann Objekt nicht erstellen")                                       \
    X(430, NoAutomation, "Klasse unterstützt keine Automatisierung")                                                   \
    X(432, FileNameNotFound, "Datei- oder Klassenname während Automatisierungsoperation nicht gefunden")               \
    X(438, NoSuchMember, "Das Objekt unterstützt diese Eigenschaft oder Methode nicht")                                \
    X(440, AutomationError, "Automatisierungsfehler")                                                                  \
    X(445, ActionNotSupported, "Objekt unterstützt diese Aktion nicht")                                                \
    X(446, NamedArgsNotSupported, "Objekt unterstützt keine benannten Argumente")                                      \
    X(447, LocaleNotSupported, "Objekt unterstützt die aktuellen Ländereinstellungen nicht")                           \
    X(448, NamedArgNotFound, "Benanntes Argument nicht gefunden")                                                      \
    X(449, ArgumentNotOptional, "Argument ist nicht optional")                                                         \
    X(450, WrongArgumentCount, "Falsche Anzahl an Argumenten oder ungültige Eigenschaftszuweisung")                    \
    X(451, NotACollection, "Objekt ist keine Auflistung")                                                              \
    X(453, DllFunctionNotFound, "Angegebene DLL-Funktion nicht gefunden")                                              \
    X(455, CodeResourceLocked, "Code-Ressourcensperrfehler")                                                           \
    X(457, DuplicateKey, "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet")                    \
    X(458, UnsupportedVariableType, "Variable verwendet einen in VBScript nicht unterstützten Automatisierungstyp")    \
    X(462, ServerUnavailable, "Der Remote-Server-Computer existiert nicht oder ist nicht verfügbar")                   \
    X(481, InvalidPicture, "Ungültiges Bild")                                                                          \
    X(500, UndefinedVariable, "Variable ist nicht definiert")                                                          \
    X(501, IllegalAssignment, "Zuweisung nicht zulässig")                                                              \
    X(502, NotSafeForScripting, "Das Objekt ist nicht sicher für Skripting")                                           \
    X(503, NotSafeForInitializing, "Das Objekt ist nicht sicher für die Initialisierung")                              \
    X(504, NotSafeForCreating, "Das Objekt ist nicht sicher für die Erstellung")                                       \
    X(505, InvalidReference, "Ungültiger oder nicht qualifizierter Verweis")                                           \
    X(506, ClassNotDefined, "Klasse nicht definiert")                                                                  \
    X(507, ExceptionOccurred, "Eine Ausnahme ist aufgetreten")                                                         \
    X(1001, CompileOutOfMemory, "Nicht genügend Arbeitsspeicher")                                                      \
    X(1002, SyntaxError, "Syntaxfehler")                                                                               \
    X(1003, ExpectedColon, "':' erwartet")                                                                             \
    X(1005, ExpectedOpenParen, "'(' erwartet")                                                                         \
    X(1006, ExpectedCloseParen, "')' erwartet")                                                                        \
    X(1007, ExpectedCloseBracket, "']' erwartet")                                                                      \
    X(1010, ExpectedIdentifier, "Bezeichner erwartet")                                                                 \
    X(1011, ExpectedEquals, "'=' erwartet")                                                                            \
    X(1012, ExpectedIf, "'If' erwartet")                                                                               \
    X(1013, ExpectedTo, "'To' erwartet")                                                                               \
    X(1014, ExpectedEnd, "'End' erwartet")                                                                             \
    X(1015, ExpectedFunction, "'Function' erwartet")                                                                   \
    X(1016, ExpectedSub, "'Sub' erwartet")                                                                             \
    X(1017, ExpectedThen, "'Then' erwartet")                                                                           \
    X(1018, ExpectedWend, "'Wend' erwartet")                                                                           \
    X(1019, ExpectedLoop, "'Loop' erwartet")                                                                           \
    X(1020, ExpectedNext, "'Next' erwartet")                                                                           \
    X(1021, ExpectedCase, "'Case' erwartet")                                                                           \
    X(1022, ExpectedSelect, "'Select' erwartet")                                                                       \
    X(1023, ExpectedExpression, "Ausdruck erwartet")                                                                   \
    X(1024, ExpectedStatement, "Anweisung erwartet")                                                                   \
    X(1025, ExpectedEndOfStatement, "Anweisungsende erwartet")                                                         \
    X(1026, ExpectedIntegerConstant, "Ganzzahlige Konstante erwartet")                                                 \
    X(1027, ExpectedWhileOrUntil, "'While' oder 'Until' erwartet")                                                     \
    X(1028, ExpectedWhileUntilOrEnd, "'While', 'Until' oder Anweisungsende erwartet")                                  \
    X(1029, ExpectedWith, "'With' erwartet")                                                                           \
    X(1030, IdentifierTooLong, "Bezeichner zu lang")                                                                   \
    X(1031, InvalidNumber, "Ungültige Zahl")                                                                           \
    X(1032, InvalidCharacter, "Ungültiges Zeichen")                                                                    \
    X(1033, UnterminatedString, "Nicht abgeschlossene Zeichenfolgenkonstante")                                         \
    X(1034, UnterminatedComment, "Nicht abgeschlossener Kommentar")                                                    \
    X(1037, InvalidUseOfMe, "Ungültige Verwendung des Schlüsselworts 'Me'")                                            \
    X(1038, LoopWithoutDo, "'Loop' ohne 'Do'")                                                                         \
    X(1039, InvalidExit, "Ungültige 'Exit'-Anweisung")                                                                 \
    X(1040, InvalidForVariable, "Ungültige Steuervariable für 'For'-Schleife")                                         \
    X(1041, NameRedefined, "Name wurde neu definiert")                                                                 \
    X(1042, MustBeFirstStatement, "Muss die erste Anweisung in der Zeile sein")                                        \
    X(1044, ParenthesesInSubCall, "Beim Aufrufen einer Sub können keine Klammern verwendet werden")                    \
    X(1045, ExpectedLiteralConstant, "Literalkonstante erwartet")                                                      \
    X(1046, ExpectedIn, "'In' erwartet")                                                                               \
    X(1047, ExpectedClass, "'Class' erwartet")                                                                         \
    X(1048, MustBeInsideClass, "Muss innerhalb einer Klasse definiert werden")                                         \
    X(1049, ExpectedLetSetGet, "'Let', 'Set' oder 'Get' in Eigenschaftsdeklaration erwartet")                          \
    X(1050, ExpectedProperty, "'Property' erwartet")                                                                   \
    X(1051, PropertyArgumentCount, "Die Anzahl der Argumente muss in allen Eigenschaftsdeklarationen gleich sein")     \
    X(1052, MultipleDefaults, "Mehrere Standardeigenschaften/-methoden in einer Klasse nicht zulässig")                \
    X(1053, InitTerminateArguments, "Class_Initialize oder Class_Terminate dürfen keine Argumente haben")              \
    X(1054, PropertyLetSetArguments, "'Property Let' oder 'Property Set' muss mindestens ein Argument haben")          \
    X(1055, UnexpectedNext, "Unerwartetes 'Next'")                                                                     \
    X(1056, DefaultOnlyOnMembers, "'Default' kann nur für 'Property', 'Function' oder 'Sub' angegeben werden")         \
    X(1057, DefaultMustBePublic, "Die 'Default'-Angabe muss auch 'Public' angeben")                                    \
    X(1058, DefaultOnlyOnGet, "Die 'Default'-Angabe kann nur für 'Property Get' gemacht werden")                       \
    X(1059, NestingTooDeep, "Verschachtelung zu tief")                                                                 \
    X(5017, RegExpSyntax, "Syntaxfehler in regulärem Ausdruck")                                                        \
    X(5018, RegExpQuantifier, "Unerwarteter Quantifizierer")                                                           \
    X(5019, RegExpExpectedBracket, "']' in regulärem Ausdruck erwartet")                                               \
    X(5020, RegExpExpectedParen, "')' in regulärem Ausdruck erwartet")                                                 \
    X(5021, RegExpInvalidRange, "Ungültiger Bereich in Zeichensatz")                                                   \
    X(32811, ElementNotFound, "Element nicht gefunden")

// Each enumerator's value is its VBScript number, so int(Err::TypeMismatch) is 13. That lets an
// Err be cast straight to the number ScriptException stores and errorDescription looks up. Adding
// a row to VBS_ERRORS adds an enumerator, so names must be unique across the catalogue.
enum class Err : int {
// Emits "name = number," for one row. The trailing comma after the last row is legal in an enum,
// and the macro is undefined right after so the name can be reused for other expansions.
#define VBS_ERROR_ENUM(number, name, text) name = number,
    // Expansion point: VBS_ERROR_ENUM is passed as X, so the row X(6, Overflow, ...) becomes
    // "Overflow = 6,". The description column is dropped here and used only by errorDescription.
    VBS_ERRORS(VBS_ERROR_ENUM)
#undef VBS_ERROR_ENUM
};

// A run that went past the engine's time-out; no On Error handler can catch it.
inline constexpr int TimeoutNumber = -2147467260; // E_ABORT, what a host sees for an aborted script
// Carried by the exception that Interpreter::checkDeadline throws. execBlock and branchTaken
// rethrow any exception whose isTimeout is true even under On Error Resume Next, and that is how
// the rule above is kept.
inline const QString TimeoutDescription =
    QStringLiteral("Das Skript wurde abgebrochen, weil es die erlaubte Laufzeit überschritten hat");

// Default Err.Source for runtime errors. Interpreter::setErr fills it in when an exception has an
// empty source and is not a compile error, and Err.Raise uses it when no source argument is given.
inline const QString RuntimeSource = QStringLiteral("VBScript-Laufzeitfehler");
// Default Err.Source that setErr picks for an exception with an empty source whose number
// isCompileError accepts.
inline const QString CompileSource = QStringLiteral("VBScript-Kompilierungsfehler");

// The catalogue's description of a number, or "" for a number it does not know.
[[nodiscard]] QString errorDescription(int number);
// Compile errors are the 1001..1099 band, so every compile row above (1001 to 1059) counts. The
// regular-expression rows from 5017 and row 32811 count as runtime errors. Examples: 1002 gives
// true, 1000 gives false, 5017 gives false.
[[nodiscard]] inline bool isCompileError(int number) {
    return number >= 1001 && number < 1100;
}

// The one exception type of the interpreter: a runtime or compile error with its number and where it happened.
// Line and column are 1-based; 0 means "not yet known" (the statement that catches it fills them in).
class ScriptException : public std::exception {
public:
    // General constructor for any number, including ones the catalogue lacks, such as Err.Raise
    // numbers, host errors and the timeout. An empty source lets setErr choose the standard source
    // later; line and column start at 0.
    ScriptException(int number, QString description, QString source = {})
        : number(number), description(std::move(description)), source(std::move(source)) {}
    // Catalogue constructor: ScriptException(Err::DivisionByZero) carries number 11 and that row's
    // text, with empty source and detail. It is explicit, so an Err never converts to an exception
    // silently.
    explicit ScriptException(Err error) : ScriptException(int(error), errorDescription(int(error))) {}
    // The catalogue's text, naming the offending name in the message the host shows.
    ScriptException(Err error, QString detail) : ScriptException(error) { this->detail = std::move(detail); }

    // A fixed text for generic std::exception handlers. The number, description and position are
    // in the public fields, and code inside the interpreter reads those instead.
    [[nodiscard]] const char* what() const noexcept override { return "VBScript error"; }
    // A timeout is recognised by its number alone. TimeoutNumber is negative, so no catalogue row
    // matches it.
    [[nodiscard]] bool isTimeout() const { return number == TimeoutNumber; }
    // setErr uses this to choose CompileSource over RuntimeSource when the exception names no
    // source.
    [[nodiscard]] bool isCompile() const { return isCompileError(number); }
    // The message the host shows: the description followed by ": 'detail'" when a name is known, as VBScript
    // names the offending variable or function. Err.Description is the bare description.
    [[nodiscard]] QString message() const {
        // Example: description "Variable ist nicht definiert" with detail "x" yields "Variable ist
        // nicht definiert: 'x'". With an empty detail the description comes back unchanged.
        return detail.isEmpty() ? description : description + QStringLiteral(": '") + detail + u'\'';
    }

    // The VBScript number: a catalogue number, any nonzero Err.Raise value, a host error's number,
    // or the negative TimeoutNumber.
    int number;
    // Copied to Err.Description by setErr. The interpreter's nameInError may append a callee name
    // to it while it still equals the catalogue text.
    QString description;
    QString source; // empty: the standard source for the kind of error
    QString detail; // the name the error concerns, or empty
    // Filled by execBlock from the failing statement only while still 0, so the innermost
    // statement's position wins. Resolver::fail sets it from an expression, and Execute resets it
    // to 0 so the calling statement is reported.
    int line = 0;
    // Set and reset together with line; 0 means no position yet.
    int column = 0;
};

// Because these are noreturn, a non-void function may end in raise(...) without a return, as
// ErrObject::invoke and NameExpr::eval do. The exception is thrown by value, and handlers catch it
// by reference to stamp line and column.
[[noreturn]] inline void raise(Err error) {
    throw ScriptException(error);
}
// Variant that names the offending identifier, for example raise(Err::UndefinedProcedure, name) in
// Interpreter::run. The name goes into detail, which message() appends, and not into description,
// which becomes Err.Description.
[[noreturn]] inline void raise(Err error, const QString& detail) {
    throw ScriptException(error, detail);
}

} // namespace vbs
