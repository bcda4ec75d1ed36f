// The core built-ins the language itself leans on: type inspection, array bounds, CStr, Len, CreateObject,
// Eval/Execute.
#include "script/vbscript/library/Builtins.h"

namespace vbs {
namespace {

// CStr: the value as text in the user's format; Null is an invalid use (94).
Value fnCStr(Context& c, Args a) {
    arg::notNull(a, 0);
    return arg::string(c, a, 0);
}

// Len: the number of characters of the value as text; Null gives Null.
Value fnLen(Context& c, Args a) {
    if (a[0].isString()) return Value::longValue(std::int32_t(a[0].asString().size()));
    const Value v = arg::value(c, a, 0);
    if (v.isNull()) return Value::null();
    return Value::longValue(std::int32_t(v.toString().size()));
}

// The array argument of LBound/UBound and the 1-based dimension asked for (9 when there is no such dimension).
const ArrayData::Dim& boundDimension(Context& c, Args a) {
    if (!a[0].isArray()) raise(Err::TypeMismatch);
    const ArrayData& array = *a[0].asArray();
    const int dimension = arg::longValue(c, a, 1, 1);
    if (dimension < 1 || dimension > array.dimensions()) raise(Err::SubscriptOutOfRange);
    return array.dims[std::size_t(dimension - 1)];
}

// LBound(array[, dimension]): the lowest subscript, always 0 for arrays made by scripts.
Value fnLBound(Context& c, Args a) {
    return Value::longValue(boundDimension(c, a).lower);
}

// UBound(array[, dimension]): the highest subscript; -1 for an empty dimension.
Value fnUBound(Context& c, Args a) {
    const auto& dim = boundDimension(c, a);
    return Value::longValue(dim.lower + dim.count - 1);
}

Value fnTypeName(Context&, Args a) {
    return a[0].typeName();
}
Value fnVarType(Context&, Args a) {
    return Value::integer(std::int16_t(a[0].varType()));
}
Value fnIsEmpty(Context&, Args a) {
    return Value::boolean(a[0].isEmpty());
}
Value fnIsNull(Context&, Args a) {
    return Value::boolean(a[0].isNull());
}
Value fnIsObject(Context&, Args a) {
    return Value::boolean(a[0].isObjectType());
}
Value fnIsArray(Context&, Args a) {
    return Value::boolean(a[0].isArray());
}

// CreateObject(progId): a registered object; 429 for unknown classes and, in the safe subset, unsafe ones.
Value fnCreateObject(Context& c, Args a) {
    return c.createObject(arg::string(c, a, 0));
}

// Eval(expression): the value of an expression, evaluated in the caller's scope.
Value fnEval(Context& c, Args a) {
    return c.evaluate(arg::string(c, a, 0));
}

// Execute / ExecuteGlobal(statements): runs statements in the caller's scope / in the global module.
Value fnExecute(Context& c, Args a) {
    c.execute(arg::string(c, a, 0), false);
    return {};
}
Value fnExecuteGlobal(Context& c, Args a) {
    c.execute(arg::string(c, a, 0), true);
    return {};
}

// Array(values...): a one-dimensional array of the arguments.
} // namespace

void registerCore(Registry& r) {
    r.add({
        {"CStr", 1, 1, fnCStr},
        {"Len", 1, 1, fnLen},
        {"LBound", 1, 2, fnLBound},
        {"UBound", 1, 2, fnUBound},
        {"TypeName", 1, 1, fnTypeName},
        {"VarType", 1, 1, fnVarType},
        {"IsEmpty", 1, 1, fnIsEmpty},
        {"IsNull", 1, 1, fnIsNull},
        {"IsObject", 1, 1, fnIsObject},
        {"IsArray", 1, 1, fnIsArray},
        {"CreateObject", 1, 2, fnCreateObject},
        {"Eval", 1, 1, fnEval, CallUse::Any, true},
        {"Execute", 1, 1, fnExecute, CallUse::Any, true},
        {"ExecuteGlobal", 1, 1, fnExecuteGlobal, CallUse::Any, true},
    });
}

} // namespace vbs
