// The JavaScriptCore classes through which scripts reach host QObjects and the engine's native helpers.
#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <QPointer>
#include <QString>

namespace script::jscript {

class Engine;

// Private data of a wrapped host object.
struct HostObjectData {
    Engine* engine;
    QPointer<QObject> object;
    bool owned;
};

// Private data of a host method handed to the script as a function (bound to its object).
struct HostMethodData {
    Engine* engine;
    QPointer<QObject> object;
    QString name;
};

enum class NativeHelper {
    IsHost,
    IsCollection,
    Count,
    Item,
    CreateObject,
    ErrorNumber,
    ErrorText,
    ErrorInfo,    // (name, message) of an engine error: [number, text, JScript's name]
    Fail,         // (number, argument): throws the catalogue's error
    Put,          // (host, name, arguments, value): a property put with arguments
    FormatDate,   // (milliseconds, 0 date and time | 1 date | 2 time): in the user's regional format
    FormatNumber, // (number): in the user's number format with two decimals
};

struct NativeData {
    Engine* engine;
    NativeHelper helper;
};

struct HostClasses {
    JSClassRef hostObject = nullptr;
    JSClassRef hostMethod = nullptr;
    JSClassRef native = nullptr;
    JSClassRef errorConstructor = nullptr;

    static HostClasses create();
    void release();
};

} // namespace script::jscript
