// The runtime value of the VBScript interpreter: a variant with VBScript's subtypes.
//
// Numbers, Booleans, dates, Empty and Null live inside the value; strings are QStrings (shared until written);
// objects and arrays are reference-counted cells. Accessors `asX()` assume the subtype (checked in debug
// builds); the named conversions `toX()` follow VBScript's coercions and throw the catalogue's error.
#pragma once

#include "script/vbscript/Errors.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace vbs {

class Context;
class Object;
class ArrayData;
class Value;

using Args = std::span<const Value>;

// The subtypes, numbered as VarType reports them.
enum class Type : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9, // also Nothing: an Object value without an object
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8192,
};

// ---------------------------------------------------------------------------------------------------------------
// Reference counting shared by objects and arrays (single-threaded, like the engine).
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() noexcept { ++m_refs; }
    void release() noexcept {
        if (--m_refs == 0) lastReferenceGone();
    }
    [[nodiscard]] int refCount() const noexcept { return m_refs; }

protected:
    // Called when the count drops to 0; the default destroys. Script classes run Class_Terminate first.
    virtual void lastReferenceGone() noexcept { destroy(this); }
    // Deletes a cell. A cell freed while another is being deleted (an array inside an array) waits in a queue
    // until that one is done, so that freeing a value nested 100,000 deep does not nest 100,000 destructors.
    static void destroy(RefCounted* cell) noexcept;
    int m_refs = 0;
};

// An owning pointer to a RefCounted cell.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* p) : m_p(p) { // NOLINT: implicit from a fresh cell is the point
        if (m_p) m_p->retain();
    }
    Ref(const Ref& o) : Ref(o.m_p) {}
    Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref& operator=(Ref o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~Ref() {
        if (m_p) m_p->release();
    }
    [[nodiscard]] T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// ---------------------------------------------------------------------------------------------------------------
class Value {
public:
    // --- construction -----------------------------------------------------------------------------------------
    Value() noexcept : m_type(Type::Empty) { m_u.d = 0; }
    static Value null() { return make(Type::Null); }
    static Value boolean(bool b) { return narrow(Type::Boolean, b); }
    static Value byte(std::uint8_t b) { return narrow(Type::Byte, b); }
    static Value integer(std::int16_t i) { return narrow(Type::Integer, i); }
    static Value longValue(std::int32_t l) { return narrow(Type::Long, l); }
    static Value single(float f) { return narrow(Type::Single, f); }
    static Value dbl(double d) {
        Value v = make(Type::Double);
        v.m_u.d = d;
        return v;
    }
    // Currency in units of 1/10000.
    static Value currencyScaled(std::int64_t scaled) {
        Value v = make(Type::Currency);
        v.m_u.cy = scaled;
        return v;
    }
    // A date: days since 30 December 1899, the fraction is the time of day.
    static Value date(double days) {
        Value v = make(Type::Date);
        v.m_u.d = days;
        return v;
    }
    static Value error(std::int32_t code) { return narrow(Type::Error, code); }
    // An argument left out of a call (`f(1, , 3)`, or an optional one not given).
    static Value missing() { return error(MissingCode); }
    Value(QString s) : m_type(Type::String) { new (&m_u.s) QString(std::move(s)); } // NOLINT
    Value(const char16_t* s) : Value(QString::fromUtf16(s)) {}                      // NOLINT
    static Value string(QString s) { return Value(std::move(s)); }
    static Value object(Ref<Object> o);
    static Value nothing() { return object({}); }
    static Value array(Ref<ArrayData> a);
    // The smallest of Integer, Long, Double that holds the whole number (VBScript's literal typing).
    static Value wholeNumber(double n);
    // Integer when it fits, otherwise Long, otherwise Double: how integer arithmetic widens on overflow.
    static Value fromInt64(std::int64_t n);

    Q_ALWAYS_INLINE Value(const Value& o) : m_type(o.m_type) { copyPayload(o); }
    Q_ALWAYS_INLINE Value(Value&& o) noexcept : m_type(o.m_type) {
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof(U));
        o.m_type = Type::Empty;
    }
    Value& operator=(const Value& o) {
        if (this != &o) {
            Value copy(o);
            swap(copy);
        }
        return *this;
    }
    // The old content is let go last: its destruction may run script code (Class_Terminate).
    Q_ALWAYS_INLINE Value& operator=(Value&& o) noexcept {
        if (this == &o) return *this;
        Value old(std::move(*this));
        m_type = o.m_type;
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof(U));
        o.m_type = Type::Empty;
        return *this;
    }
    Q_ALWAYS_INLINE ~Value() { releasePayload(); }
    // Back to Empty, letting go of what the value held.
    Q_ALWAYS_INLINE void reset() noexcept {
        releasePayload();
        m_type = Type::Empty;
    }
    // For a value known to be Empty (a free slot of the interpreter's stack): becomes a copy of `o`, or takes
    // over what `o` holds, without the assignment's care for an old content that is not there.
    Q_ALWAYS_INLINE void initCopy(const Value& o) {
        Q_ASSERT(m_type == Type::Empty);
        m_type = o.m_type;
        copyPayload(o);
    }
    Q_ALWAYS_INLINE void initMove(Value&& o) noexcept {
        Q_ASSERT(m_type == Type::Empty);
        m_type = o.m_type;
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof(U));
        o.m_type = Type::Empty;
    }
    // For a value known to be Empty (a free stack slot): the same bits as `o` without a reference of its own, so
    // that a built-in can read a text variable without the atomic count up and down a copy of a QString costs.
    // The interpreter hands such a value only to code that cannot change `o` while it is in use, and ends it with
    // dropBorrowed(), never with the destructor or reset().
    Q_ALWAYS_INLINE void initBorrowed(const Value& o) noexcept {
        Q_ASSERT(m_type == Type::Empty);
        m_type = o.m_type;
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof(U));
    }
    Q_ALWAYS_INLINE void dropBorrowed() noexcept { m_type = Type::Empty; }
    // When this value and `o` are texts in the same storage (two words of one line), this becomes `o` without the
    // storage's count going up for the new text and down for the old one; false (and nothing changed) otherwise.
    bool takeTextInSameStorage(const Value& o) noexcept {
        if (m_type != Type::String || o.m_type != Type::String) return false;
        QString::DataPointer& mine = m_u.s.data_ptr();
        const QString::DataPointer& theirs = o.m_u.s.data_ptr();
        if (!mine.d || mine.d != theirs.d) return false;
        mine.ptr = theirs.ptr;
        mine.size = theirs.size;
        return true;
    }
    // Replaces the content with a value that holds nothing on the heap (a number, a Boolean, Empty, Null).
    Q_ALWAYS_INLINE void assignScalar(const Value& v) noexcept {
        Q_ASSERT(!v.holdsHeap());
        releasePayload();
        m_type = v.m_type;
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&v.m_u), sizeof(std::int64_t));
    }
    // Lets go of texts that share one storage side by side (the words Split took from a line) with one change of
    // the storage's count for each such run instead of one per text; the values become Empty.
    static void releaseSharedTexts(std::span<Value> values) noexcept;
    // Every member of the union is trivially relocatable (QString included), so values move as bits.
    void swap(Value& o) noexcept {
        std::swap(m_type, o.m_type);
        alignas(U) unsigned char tmp[sizeof(U)];
        std::memcpy(tmp, static_cast<const void*>(&m_u), sizeof(U));
        std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof(U));
        std::memcpy(static_cast<void*>(&o.m_u), tmp, sizeof(U));
    }

    // --- subtype tests ----------------------------------------------------------------------------------------
    [[nodiscard]] Type type() const { return m_type; }
    [[nodiscard]] bool isEmpty() const { return m_type == Type::Empty; }
    [[nodiscard]] bool isNull() const { return m_type == Type::Null; }
    [[nodiscard]] bool isString() const { return m_type == Type::String; }
    [[nodiscard]] bool isBoolean() const { return m_type == Type::Boolean; }
    [[nodiscard]] bool isObjectType() const { return m_type == Type::Object; } // Nothing included
    [[nodiscard]] bool isNothing() const { return m_type == Type::Object && m_u.o == nullptr; }
    [[nodiscard]] bool isArray() const { return m_type == Type::Array; }
    [[nodiscard]] bool isMissing() const { return m_type == Type::Error && m_u.l == MissingCode; }
    // Byte, Integer, Long, Single, Double, Currency (not Date, Boolean or Empty).
    [[nodiscard]] bool isNumber() const;
    // Byte, Integer, Long: whole-number subtypes that fit a Long.
    [[nodiscard]] bool isWholeNumber() const {
        return m_type == Type::Integer || m_type == Type::Long || m_type == Type::Byte;
    }

    // --- checked accessors (the subtype must match) -----------------------------------------------------------
    [[nodiscard]] bool asBoolean() const { return check(Type::Boolean), m_u.b; }
    [[nodiscard]] std::uint8_t asByte() const { return check(Type::Byte), m_u.by; }
    [[nodiscard]] std::int16_t asInteger() const { return check(Type::Integer), m_u.i; }
    [[nodiscard]] std::int32_t asLong() const { return check(Type::Long), m_u.l; }
    [[nodiscard]] float asSingle() const { return check(Type::Single), m_u.f; }
    [[nodiscard]] double asDouble() const { return check(Type::Double), m_u.d; }
    [[nodiscard]] std::int64_t asCurrencyScaled() const { return check(Type::Currency), m_u.cy; }
    [[nodiscard]] double asDate() const { return check(Type::Date), m_u.d; }
    [[nodiscard]] std::int32_t asErrorCode() const { return check(Type::Error), m_u.l; }
    [[nodiscard]] const QString& asString() const { return check(Type::String), m_u.s; }
    [[nodiscard]] QString& asStringMut() { return check(Type::String), m_u.s; }
    [[nodiscard]] Object* asObject() const { return check(Type::Object), m_u.o; } // nullptr for Nothing
    [[nodiscard]] ArrayData* asArray() const { return check(Type::Array), m_u.a; }
    // Any whole-number subtype (Byte, Integer, Long) as an int.
    [[nodiscard]] std::int32_t wholeNumber() const {
        if (m_type == Type::Integer) return m_u.i;
        if (m_type == Type::Byte) return m_u.by;
        return asLong();
    }

    // --- conversions (VBScript's coercions; throw Type mismatch, Overflow, Invalid use of Null) -------------------
    [[nodiscard]] bool toBoolean() const;
    [[nodiscard]] std::uint8_t toByte() const;
    [[nodiscard]] std::int16_t toInteger() const;
    // A fraction goes to the even neighbour. Inline for the subtypes subscripts and counts have.
    [[nodiscard]] std::int32_t toLong() const {
        if (m_type == Type::Long) return m_u.l;
        if (m_type == Type::Integer) return m_u.i;
        return otherToLong();
    }
    [[nodiscard]] float toSingle() const;
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] std::int64_t toCurrencyScaled() const;
    [[nodiscard]] double toDate() const;
    [[nodiscard]] QString toString() const; // CStr: numbers and dates in the user's format
    // A value with a numeric subtype: numbers stay, Empty -> Integer 0, Boolean -> Integer, numeric text -> Double.
    [[nodiscard]] Value toNumeric() const;
    // For a value that may hold an object: the object's default member value (plain values pass unchanged).
    [[nodiscard]] Value defaultValue(Context& context) const;
    // The object of an Object value; throws Object required (424) for any other subtype, 91 for Nothing.
    [[nodiscard]] Object& toObject() const;

    // --- introspection ----------------------------------------------------------------------------------------
    [[nodiscard]] int varType() const; // Type number, 8192 + element type for arrays (8204: array of Variant)
    [[nodiscard]] QString typeName() const;

    static constexpr std::int32_t MissingCode = std::int32_t(0x80020004); // DISP_E_PARAMNOTFOUND

private:
    static Value make(Type t) {
        Value v;
        v.m_type = t;
        return v;
    }
    // A payload narrower than the union, written as one 8-byte store with the rest zero: the run loop copies
    // payloads as 8 bytes, and reading those right after a narrower store stalls the processor (no store-to-load
    // forwarding from a smaller store to a larger load).
    template <typename T> static Value narrow(Type t, T x) {
        static_assert(sizeof(T) < sizeof(std::uint64_t) && std::is_trivially_copyable_v<T>);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof x);
        Value v = make(t);
        std::memcpy(static_cast<void*>(&v.m_u), &bits, sizeof bits);
        return v;
    }
    void check([[maybe_unused]] Type t) const { Q_ASSERT(m_type == t); }
    [[nodiscard]] std::int32_t otherToLong() const;
    // Strings, objects and arrays own something that copies and destruction must look after.
    [[nodiscard]] bool holdsHeap() const {
        return m_type == Type::String || m_type == Type::Object || m_type == Type::Array;
    }
    void copyFrom(const Value& o);
    void destroyHeap() noexcept;
    // The payload of `o` into this value, whose type is already o's: strings (the common case) inline.
    Q_ALWAYS_INLINE void copyPayload(const Value& o) {
        if (m_type == Type::String)
            new (&m_u.s) QString(o.m_u.s);
        else if (holdsHeap())
            copyFrom(o);
        else
            std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof(std::int64_t));
    }
    Q_ALWAYS_INLINE void releasePayload() noexcept {
        if (m_type == Type::String)
            m_u.s.~QString();
        else if (holdsHeap())
            destroyHeap();
    }

    Type m_type;
    union U {
        U() : d(0) {}
        ~U() {}
        bool b;
        std::uint8_t by;
        std::int16_t i;
        std::int32_t l;
        float f;
        double d;
        std::int64_t cy;
        QString s;
        Object* o;
        ArrayData* a;
    } m_u;

    friend void swap(Value& a, Value& b) noexcept { a.swap(b); }
};

// ---------------------------------------------------------------------------------------------------------------
// Arrays: elements in one vector, first subscript fastest (so ReDim Preserve of the last dimension only grows the
// vector). Shared between values until written: writers call Value::mutableArray first.
class ArrayData : public RefCounted {
public:
    struct Dim {
        int lower = 0;
        int count = 0;
    };
    // Largest element count one array may hold; a larger ReDim fails with Out of memory (7).
    static constexpr std::int64_t MaxElements = std::int64_t(1) << 24;

    ArrayData() = default;
    ~ArrayData() override;
    // Bounds are upper bounds (lower bounds are 0); -1 gives an empty dimension. Throws 7, 9 as VBScript does.
    static Ref<ArrayData> create(const std::vector<int>& upperBounds);
    static Ref<ArrayData> fromValues(std::vector<Value> values); // one dimension, 0..n-1
    [[nodiscard]] Ref<ArrayData> clone() const;

    [[nodiscard]] int dimensions() const { return int(dims.size()); }
    // Offset of an element; throws Subscript out of range (9) for bad subscripts or the wrong number of them.
    // Inline for the usual case, one whole-number subscript of a one-dimensional array (`Words(i)`).
    [[nodiscard]] std::size_t offsetOf(Args subscripts) const {
        if (subscripts.size() == 1 && dims.size() == 1 &&
            (subscripts[0].type() == Type::Integer || subscripts[0].type() == Type::Long)) {
            const std::int64_t index = std::int64_t(subscripts[0].toLong()) - dims[0].lower;
            if (index >= 0 && index < dims[0].count) return std::size_t(index);
        }
        return offsetOfAny(subscripts);
    }
    [[nodiscard]] std::size_t size() const { return items.size(); }
    // ReDim Preserve: only the last dimension may change (9 otherwise).
    void resizePreserving(const std::vector<int>& upperBounds);

    std::vector<Value> items;
    std::vector<Dim> dims;
    bool fixedSize = false; // declared with bounds (`Dim a(10)`): ReDim fails with 10

private:
    [[nodiscard]] std::size_t offsetOfAny(Args subscripts) const;
};

// The mutable array inside a value, copied first when it is shared (copy on write).
ArrayData& mutableArray(Value& value);

// `value(args)`: an array element, or the default member of an object called with the arguments; the value
// itself when there are no arguments (also for `a()`). Type mismatch (13) for anything else given arguments.
Value applyArguments(Context& context, const Value& value, Args args);

// ---------------------------------------------------------------------------------------------------------------
// Objects: script class instances, built-in objects (Err, Dictionary, RegExp, ...) and host QObjects.
//
// Members are found by name once (`memberId`, names in lower case) and then used by id, so a call site may keep
// the id. `invoke` reads a property or calls a method (VBScript does not tell them apart); `assign` is
// Property Let / Set. The default member is the one `obj(...)` and value use reach.
class Enumerator {
public:
    virtual ~Enumerator() = default;
    // Stores the next element and returns true, or returns false at the end.
    virtual bool next(Value& element) = 0;
};

class Object : public RefCounted {
public:
    static constexpr int NoMember = -1;

    [[nodiscard]] virtual QString typeName() const = 0;
    [[nodiscard]] virtual int memberId(const QString& lowerName) const {
        (void)lowerName;
        return NoMember;
    }
    [[nodiscard]] virtual int defaultMemberId() const { return NoMember; }
    virtual Value invoke(Context& context, int id, Args args);
    virtual void assign(Context& context, int id, Args args, const Value& value, bool isSet);
    // For Each support; nullptr when the object is not a collection (451).
    [[nodiscard]] virtual std::unique_ptr<Enumerator> enumerate(Context& context);
    // The QObject behind a host object, nullptr for every other object.
    [[nodiscard]] virtual class QObject* hostObject() const { return nullptr; }
    // What `Is` compares: the same host QObject is the same object however often it was wrapped.
    [[nodiscard]] virtual const void* identity() const { return this; }
    // True when the default member read with arguments (`obj(x)`) never runs script code, so that nothing can
    // change a variable while it is being read as an argument (the Dictionary's Item): a call site may then hand
    // it variables passed by reference in place, without copying them first.
    [[nodiscard]] virtual bool defaultReadRunsNoScript() const { return false; }
    // The value that both `obj(key)` reads and `obj(key) = value` writes, for objects whose default member is such
    // a place (the Dictionary's Item, added as Empty when missing, as reading it adds it); nullptr for all others.
    // It stays valid until the object changes.
    [[nodiscard]] virtual Value* defaultItem(const Value& key) {
        (void)key;
        return nullptr;
    }
    // Objects whose member ids are the same for every instance of their kind return one address per kind here,
    // so a call site can keep the id it looked up; nullptr (the default) means look the name up every time.
    [[nodiscard]] virtual const void* memberTableKey() const { return nullptr; }
    // True only for instances of script classes (the interpreter's ClassInstance): the run loop asks this for every
    // member call, where a dynamic_cast costs as much as the call itself.
    [[nodiscard]] virtual bool isClassInstance() const { return false; }

    // Name-based conveniences over memberId + invoke/assign (438 for an unknown name).
    Value invokeByName(Context& context, const QString& name, Args args);
    void assignByName(Context& context, const QString& name, Args args, const Value& value, bool isSet);
};

// The part of `text` from `from` with `length` characters (clamped to the text, a negative length meaning the rest),
// sharing the text's storage instead of copying the characters: taking the words out of a line (Mid, Split, a
// regular expression's groups) then allocates nothing. A part keeps the whole text's storage alive, so whatever
// keeps texts for long keeps compactText() of them instead.
[[nodiscard]] QString sharedText(const QString& text, qsizetype from, qsizetype length);
// Parts of one text, each sharing the text's storage as sharedText does, appended to `out` with one change of the
// storage's count for all of them instead of one each: Split takes every line apart into words.
struct TextPart {
    qsizetype from = 0;
    qsizetype length = 0;
};
void appendSharedParts(std::vector<Value>& out, const QString& text, std::span<const TextPart> parts);
// The text in storage of its own size when it lies in a larger one (a part of a line); otherwise the text itself.
[[nodiscard]] QString compactText(const QString& text);

// Binary comparison of two texts, with a shortcut for a text compared with itself.
[[nodiscard]] inline bool equalText(const QString& a, const QString& b) noexcept {
    return a.size() == b.size() &&
           (a.constData() == b.constData() ||
            std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

inline Value Value::object(Ref<Object> o) {
    Value v = make(Type::Object);
    v.m_u.o = o.get();
    if (v.m_u.o) v.m_u.o->retain();
    return v;
}

inline Value Value::array(Ref<ArrayData> a) {
    Value v = make(Type::Array);
    v.m_u.a = a.get();
    if (v.m_u.a) v.m_u.a->retain();
    return v;
}

} // namespace vbs

namespace vbs {

// --- text <-> number and date, in the user's format (the default QLocale) ----------------------------------------
[[nodiscard]] QString formatCurrency(std::int64_t scaled);
[[nodiscard]] QString formatDate(double serial);
[[nodiscard]] QString formatBoolean(bool value);
// Text that names a Boolean wherever one is needed (If, Not, And, CBool): "True", "False", "#TRUE#", "#FALSE#" and
// the German "Wahr", "Falsch", in any case and with blanks around; nothing for other text.
[[nodiscard]] std::optional<bool> parseBooleanText(const QString& text);
// Reads a date (and/or time) in the user's format or as month/day/year; nothing for other text.
[[nodiscard]] std::optional<double> parseDate(const QString& text);
// Dates are days since 30 December 1899; the fraction's absolute value is the time of day.
[[nodiscard]] double dateSerial(const QDate& date, const QTime& time);
[[nodiscard]] QDateTime dateFromSerial(double serial);

} // namespace vbs
