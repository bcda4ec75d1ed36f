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

enum class NativeHelper { IsHost, IsCollection, Count, Item, CreateObject, ErrorNumber, ErrorText };

struct NativeData {
    Engine* engine;
    NativeHelper helper;
};

struct HostClasses {
    JSClassRef hostObject = nullptr;
    JSClassRef hostMethod = nullptr;
    JSClassRef native = nullptr;

    static HostClasses create();
    void release();
};

} // namespace script::jscript
