/*
 * Turns an Echo argument into text: True -1, False 0, Null by name, objects and arrays as "[type
 * name]", else the value's own text.
 */
#include "EchoHost.h"

#include "script/vbscript/runtime/Interpreter.h"

QString EchoHost::text(const QVariant& v) {
    const vbs::Value value = vbs::fromVariant(v);
    if (value.isBoolean()) return value.asBoolean() ? QStringLiteral("-1") : QStringLiteral("0");
    if (value.isNull()) return QStringLiteral("Null");
    if (value.isObjectType() || value.isArray()) return QStringLiteral("[%1]").arg(value.typeName());
    return value.toString();
}
