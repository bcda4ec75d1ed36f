// Objects scripts create by name (`new ActiveXObject("...")`, `CreateObject("...")`).
//
// A library that offers such an object registers a factory under its name; the engines look names up here and
// wrap what the factory returns. Whether an object may be created while the safe subset is on is decided here too,
// so both engines refuse the same names.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace script::ObjectFactory {

using Create = std::function<std::unique_ptr<QObject>()>;

// Makes `progId` (matched without regard to case) creatable. `safeForScripting` false marks an object that
// reaches files, processes or the network: it is refused while the safe subset is on.
void registerObject(const QString& progId, bool safeForScripting, Create create);

// Removes a registration (tests).
void unregisterObject(const QString& progId);

enum class Refusal { None, Unknown, Unsafe };

// Whether the object can be created in the given mode. Well-known names of objects that reach files, processes or
// the network count as unsafe even when nothing is registered for them, so the safe subset names the real reason.
[[nodiscard]] Refusal check(const QString& progId, bool safeSubset);

// Creates the object; nullptr when check() refuses it or the factory gives nothing.
[[nodiscard]] std::unique_ptr<QObject> create(const QString& progId, bool safeSubset);

} // namespace script::ObjectFactory
