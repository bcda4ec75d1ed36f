#include "script/vbscript/runtime/Value.h"

#include "script/vbscript/library/Builtins.h"
#include "text/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vbs {

// The thread-local pointer marks a delete already running on this thread. Destructors reached
// through release() and lastReferenceGone() then only queue their cell, and the outermost call
// deletes the queue one cell at a time. For an array A holding B holding C, deleting A queues B,
// deleting B queues C, so the stack never gets deeper.
void RefCounted::destroy(RefCounted* cell) noexcept {
    thread_local std::vector<RefCounted*>* pending = nullptr;
    if (pending) {
        pending->push_back(cell);
        return;
    }
    std::vector<RefCounted*> queue;
    // The pointer must be set before the first delete, or cells freed by that destructor would
    // recurse instead of being queued.
    pending = &queue;
    delete cell;
    while (!queue.empty()) {
        RefCounted* next = queue.back();
        queue.pop_back();
        delete next;
    }
    // Cleared only after the queue is drained, so the next outermost destroy starts a fresh queue.
    pending = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Lifetime

// Scalars are copied inline (Value.h); this copies what a string, object or array holds.
void Value::copyFrom(const Value& o) {
    // m_type is already o's type. A Nothing (null pointer) is copied as null, and only a real cell
    // gains a reference.
    switch (o.m_type) {
    case Type::String:
        new (&m_u.s) QString(o.m_u.s);
        break;
    case Type::Object:
        m_u.o = o.m_u.o;
        if (m_u.o) m_u.o->retain();
        break;
    case Type::Array:
        m_u.a = o.m_u.a;
        if (m_u.a) m_u.a->retain();
        break;
    default:
        break;
    }
}

// Leaves the value Empty, so it is valid even after release() runs script code through
// lastReferenceGone.
void Value::destroyHeap() noexcept {
    switch (m_type) {
    case Type::String:
        m_u.s.~QString();
        break;
    case Type::Object:
        if (m_u.o) m_u.o->release();
        break;
    case Type::Array:
        if (m_u.a) m_u.a->release();
        break;
    default:
        break;
    }
    m_type = Type::Empty;
}

// ---------------------------------------------------------------------------------------------------------------
// Texts

QString sharedText(const QString& text, qsizetype from, qsizetype length) {
    // "abcdef" with from 4 and length 10 gives length 2 ("ef"); a from of -3 becomes 0, and a
    // negative length takes the rest.
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (length < 0 || length > text.size() - from) length = text.size() - from;
    // The whole text needs no view; the ordinary copy already shares the storage.
    if (from == 0 && length == text.size()) return text;
    // A text without storage of its own (raw data, the empty text) is copied as usual.
    QString::DataPointer& storage = const_cast<QString&>(text).data_ptr();
    // A zero length returns an empty text instead of a view that would keep the storage alive.
    if (!storage.d_ptr() || length == 0) return text.mid(from, length);
    // The new QString adopts this reference and gives it back in its destructor. "hello world"
    // with from 6 and length 5 points at "world" inside the same storage, raising its count by
    // one.
    storage.d_ptr()->ref();
    return QString(QString::DataPointer(storage.d_ptr(), storage.data() + from, length));
}

// Unlike sharedText, the parts are not clamped: each from and length must lie within the text.
void appendSharedParts(std::vector<Value>& out, const QString& text, std::span<const TextPart> parts) {
    QString::DataPointer& storage = const_cast<QString&>(text).data_ptr();
    // Reserved first, so that nothing below can fail once the count has changed.
    out.reserve(out.size() + parts.size());
    // Without storage of its own, every part is copied with mid.
    if (!storage.d_ptr()) {
        for (const TextPart& part : parts)
            out.emplace_back(text.mid(part.from, part.length));
        return;
    }
    // Only non-empty parts take a reference: lengths 3, 0 and 5 raise the count by 2, and the
    // middle part becomes an empty QString.
    int shared = 0;
    for (const TextPart& part : parts)
        shared += part.length > 0 ? 1 : 0;
    // The count is raised once, before any value exists, so every text built below already owns
    // its reference.
    if (shared > 0) storage.d_ptr()->ref_.fetchAndAddRelaxed(shared);
    for (const TextPart& part : parts) {
        if (part.length > 0)
            out.emplace_back(QString(QString::DataPointer(storage.d_ptr(), storage.data() + part.from, part.length)));
        else
            out.emplace_back(QString());
    }
}

// Looks for adjacent String values that point at the same storage. Values [a, a, a, x, b], where
// the a's share storage, drop the three a's with one subtraction of 3 and leave them Empty. x and
// a lone b are left as they are, for their destructors to release.
void Value::releaseSharedTexts(std::span<Value> values) noexcept {
    for (std::size_t i = 0; i < values.size();) {
        if (values[i].m_type != Type::String || !values[i].m_u.s.data_ptr().d_ptr()) {
            ++i;
            continue;
        }
        auto* const storage = values[i].m_u.s.data_ptr().d_ptr();
        std::size_t end = i + 1;
        while (end < values.size() && values[end].m_type == Type::String &&
               values[end].m_u.s.data_ptr().d_ptr() == storage)
            ++end;
        // A run of one saves nothing, so that text is released normally later.
        if (end - i > 1) {
            const int count = int(end - i);
            // Set to Empty without running ~QString, so that their later destruction does not
            // release the storage a second time.
            for (std::size_t k = i; k < end; ++k)
                values[k].m_type = Type::Empty;
            // The returned old value equals the run's length only when the run held the last
            // references, so the storage is freed right here.
            if (storage->ref_.fetchAndAddOrdered(-count) == count) QTypedArrayData<char16_t>::deallocate(storage);
        }
        i = end;
    }
}

ArrayData::~ArrayData() {
    // Runs of shared texts are given back before the vector's own destruction releases the
    // remaining values.
    Value::releaseSharedTexts(items);
}

QString compactText(const QString& text) {
    const QString::DataPointer& storage = text.data_ptr();
    // A text without storage of its own has a capacity of 0 and is returned unchanged.
    const qsizetype room = storage.constAllocatedCapacity();
    // Some room to grow is what appending leaves; more than that is a part of a larger text.
    if (room <= 2 * text.size() + 8) return text;
    return QString(text.constData(), text.size());
}

// ---------------------------------------------------------------------------------------------------------------
// Construction helpers

Value Value::wholeNumber(double n) {
    // n must already be whole, since the casts truncate: -32768 gives Integer, 40000 gives Long,
    // and 3e9 gives Double.
    if (n >= -32768 && n <= 32767) return integer(std::int16_t(n));
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return longValue(std::int32_t(n));
    return dbl(n);
}

Value Value::fromInt64(std::int64_t n) {
    if (n >= -32768 && n <= 32767) return integer(std::int16_t(n));
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return longValue(std::int32_t(n));
    // Beyond the range of a Long the value becomes a Double, which holds integers exactly only up
    // to 2^53.
    return dbl(double(n));
}

bool Value::isNumber() const {
    switch (m_type) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Conversions

namespace {

// Being [[noreturn]] lets the switches below end a case with it and no return.
[[noreturn]] void typeMismatch() {
    raise(Err::TypeMismatch);
}

double inRange(double value, double low, double high) {
    // Written as a negation so that NaN also fails; 32768 checked against the Integer range raises
    // Overflow.
    if (!(value >= low && value <= high)) raise(Err::Overflow);
    return value;
}

// Text as a number for arithmetic: Type mismatch when it is not one.
double numberFromText(const QString& text) {
    const auto number = text::parseNumber(text, text::RadixText::VBScript);
    if (!number) typeMismatch();
    return *number;
}

} // namespace

// True is -1 and a scaled Currency of 12345 is 1.2345. Nothing raises Object not set, and any
// other object raises Type mismatch, because operands should arrive with their default values
// already taken.
double Value::toDouble() const {
    switch (m_type) {
    case Type::Empty:
        return 0;
    case Type::Null:
        raise(Err::InvalidUseOfNull);
    case Type::Boolean:
        return m_u.b ? -1 : 0;
    case Type::Byte:
        return m_u.by;
    case Type::Integer:
        return m_u.i;
    case Type::Long:
        return m_u.l;
    case Type::Single:
        return m_u.f;
    case Type::Double:
    case Type::Date:
        return m_u.d;
    case Type::Currency:
        return double(m_u.cy) / 10000.0;
    case Type::String:
        return numberFromText(m_u.s);
    case Type::Object:
        if (!m_u.o) raise(Err::ObjectNotSet);
        typeMismatch();
    default:
        typeMismatch();
    }
}

std::int32_t Value::otherToLong() const {
    switch (m_type) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return wholeNumber();
    case Type::Boolean:
        return m_u.b ? -1 : 0;
    case Type::Empty:
        return 0;
    default:
        return std::int32_t(inRange(text::roundHalfEven(toDouble()), -2147483648.0, 2147483647.0));
    }
}

std::int16_t Value::toInteger() const {
    // 32767.5 rounds to the even 32768 and so raises Overflow.
    return std::int16_t(inRange(text::roundHalfEven(toDouble()), -32768, 32767));
}

std::uint8_t Value::toByte() const {
    // 255.5 rounds to 256 and raises Overflow; -0.4 rounds to 0 and is accepted.
    return std::uint8_t(inRange(text::roundHalfEven(toDouble()), 0, 255));
}

float Value::toSingle() const {
    const double d = toDouble();
    // Infinities and NaN pass through as they are; only a finite value beyond the largest float,
    // such as 1e39, raises Overflow.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) raise(Err::Overflow);
    return float(d);
}

std::int64_t Value::toCurrencyScaled() const {
    if (m_type == Type::Currency) return m_u.cy;
    // Currency values stay exact; anything else is scaled and rounded, so 1.23456 becomes 12345.6
    // and then 12346.
    const double scaled = text::roundHalfEven(toDouble() * 10000.0);
    return std::int64_t(inRange(scaled, -9.2233720368547e18, 9.2233720368547e18));
}

double Value::toDate() const {
    // A text is read as a date first and as a plain number second; what it yields is returned
    // without the range check the other subtypes get.
    if (m_type == Type::String) {
        if (const auto date = parseDate(m_u.s)) return *date;
        if (const auto number = text::parseNumber(m_u.s, text::RadixText::VBScript)) return *number;
        typeMismatch();
    }
    return inRange(toDouble(), -657434.0, 2958465.99999999);
}

bool Value::toBoolean() const {
    switch (m_type) {
    case Type::Boolean:
        return m_u.b;
    case Type::Empty:
        return false;
    case Type::String:
        if (const auto named = parseBooleanText(m_u.s)) return *named;
        return numberFromText(m_u.s) != 0;
    default:
        return toDouble() != 0;
    }
}

// Booleans, currency and dates follow the current locale through the format functions below; Empty
// gives the empty text, and Null raises.
QString Value::toString() const {
    switch (m_type) {
    case Type::Empty:
        return {};
    case Type::Null:
        raise(Err::InvalidUseOfNull);
    case Type::Boolean:
        return formatBoolean(m_u.b);
    case Type::Byte:
        return QString::number(m_u.by);
    case Type::Integer:
        return QString::number(m_u.i);
    case Type::Long:
        return QString::number(m_u.l);
    case Type::Single:
        return text::numberToText(m_u.f, 7);
    case Type::Double:
        return text::numberToText(m_u.d);
    case Type::Currency:
        return formatCurrency(m_u.cy);
    case Type::Date:
        return formatDate(m_u.d);
    case Type::String:
        return m_u.s;
    case Type::Error:
        return QStringLiteral("Fehler %1").arg(m_u.l);
    case Type::Object:
        if (!m_u.o) raise(Err::ObjectNotSet);
        typeMismatch();
    default:
        typeMismatch();
    }
}

// Date and Null come back unchanged, so an operator still sees Null and can pass it on. Text
// becomes a Double even when it is whole ("5" gives Double 5).
Value Value::toNumeric() const {
    switch (m_type) {
    case Type::Empty:
        return integer(0);
    case Type::Boolean:
        return integer(m_u.b ? -1 : 0);
    case Type::String:
        return dbl(numberFromText(m_u.s));
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
    case Type::Date:
    case Type::Null:
        return *this;
    case Type::Object:
        if (!m_u.o) raise(Err::ObjectNotSet);
        typeMismatch();
    default:
        typeMismatch();
    }
}

// The default member's result is reduced again, so a default member that returns another object
// still ends in a plain value.
Value Value::defaultValue(Context& context) const {
    if (m_type != Type::Object) return *this;
    if (!m_u.o) raise(Err::ObjectNotSet);
    const int id = m_u.o->defaultMemberId();
    if (id == Object::NoMember) raise(Err::NoSuchMember);
    // Holds a reference while invoke runs, in case the call drops the last other one (for example,
    // script code reassigning the variable).
    Ref<Object> keep(m_u.o);
    return keep->invoke(context, id, {}).defaultValue(context);
}

Object& Value::toObject() const {
    if (m_type != Type::Object) raise(Err::ObjectRequired);
    if (!m_u.o) raise(Err::ObjectNotSet);
    return *m_u.o;
}

// ---------------------------------------------------------------------------------------------------------------
// Introspection

int Value::varType() const {
    // An array reports 8192 + 12 = 8204, an array of Variant.
    if (m_type == Type::Array) return int(Type::Array) + 12; // arrays of Variant
    return int(m_type);
}

QString Value::typeName() const {
    switch (m_type) {
    case Type::Empty:
        return QStringLiteral("Empty");
    case Type::Null:
        return QStringLiteral("Null");
    case Type::Boolean:
        return QStringLiteral("Boolean");
    case Type::Byte:
        return QStringLiteral("Byte");
    case Type::Integer:
        return QStringLiteral("Integer");
    case Type::Long:
        return QStringLiteral("Long");
    case Type::Single:
        return QStringLiteral("Single");
    case Type::Double:
        return QStringLiteral("Double");
    case Type::Currency:
        return QStringLiteral("Currency");
    case Type::Date:
        return QStringLiteral("Date");
    case Type::String:
        return QStringLiteral("String");
    case Type::Error:
        return QStringLiteral("Error");
    case Type::Object:
        // A Nothing value has no object to ask, so it is named here.
        return m_u.o ? m_u.o->typeName() : QStringLiteral("Nothing");
    case Type::Array:
        return QStringLiteral("Variant()");
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// Text formats

QString formatBoolean(bool value) {
    // The default QLocale is asked on every call, so a change of locale takes effect on the next
    // conversion.
    if (QLocale().language() == QLocale::German) return value ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> parseBooleanText(const QString& input) {
    // Blanks around the word are ignored and case does not matter: " TRUE " gives true, while
    // "yes" gives nothing.
    const QString text = input.trimmed();
    for (const char16_t* name : {u"true", u"#true#", u"wahr"})
        if (text.compare(QStringView(name), Qt::CaseInsensitive) == 0) return true;
    for (const char16_t* name : {u"false", u"#false#", u"falsch"})
        if (text.compare(QStringView(name), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

QString formatCurrency(std::int64_t scaled) {
    const bool negative = scaled < 0;
    // The negation is done on unsigned values so that the most negative int64 does not overflow.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    // -12500 gives magnitude 12500 and whole part "1"; the fraction 2500 pads to "2500" and loses
    // its trailing zeros to "25", so the result is "-1.25" with the locale's decimal point. 30000
    // gives just "3".
    QString text = QString::number(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += QLocale().decimalPoint() + digits;
    }
    return negative ? u'-' + text : text;
}

double dateSerial(const QDate& date, const QTime& time) {
    static const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before the epoch the time is subtracted, so the fraction's absolute value stays the time of
    // day: 29 December 1899 at 12:00 is -1 - 0.5 = -1.5, and 1 January 2000 at 06:00 is 36526.25.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime dateFromSerial(double serial) {
    static const QDate epoch(1899, 12, 30);
    // -1.5 splits into day -1 and fraction 0.5, giving 29 December 1899 at 12:00.
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    const qint64 msecs = qint64(std::llround(fraction * 86400000.0));
    QDate date = epoch.addDays(qint64(whole));
    // A fraction that rounds to a whole day becomes midnight of the following day; otherwise the
    // milliseconds are cut to whole seconds.
    if (msecs >= 86400000) return QDateTime(date.addDays(1), QTime(0, 0));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs / 1000 * 1000)));
}

namespace {

QString fourDigitYears(QString format) {
    // "dd.MM.yy" becomes "dd.MM.yyyy"; a format that already has yyyy is left alone.
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString timeFormat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Qt's "t" is the time-zone field; " t" goes first so that no blank is left behind.
    format.remove(QStringLiteral(" t"));
    format.remove(u't');
    return format.trimmed();
}

} // namespace

// A zero whole part shows only the time, so 0 is midnight; a whole number shows only the date;
// anything else shows the date, a blank and the time.
QString formatDate(double serial) {
    const QDateTime when = dateFromSerial(serial);
    const bool hasDate = std::trunc(serial) != 0;
    const bool hasTime = serial != std::trunc(serial);
    const QLocale locale;
    if (hasDate && !hasTime)
        return locale.toString(when.date(), fourDigitYears(locale.dateFormat(QLocale::ShortFormat)));
    if (!hasDate) return locale.toString(when.time(), timeFormat());
    return locale.toString(when.date(), fourDigitYears(locale.dateFormat(QLocale::ShortFormat))) + u' ' +
           locale.toString(when.time(), timeFormat());
}

std::optional<double> parseDate(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const QLocale locale;
    // The order matters: the locale's short and long forms are tried before the fixed
    // month/day/year and day.month.year forms.
    const QStringList dateFormats = {locale.dateFormat(QLocale::ShortFormat),
                                     fourDigitYears(locale.dateFormat(QLocale::ShortFormat)),
                                     locale.dateFormat(QLocale::LongFormat),
                                     QStringLiteral("M/d/yyyy"),
                                     QStringLiteral("M/d/yy"),
                                     QStringLiteral("yyyy-MM-dd"),
                                     QStringLiteral("d.M.yyyy"),
                                     QStringLiteral("d.M.yy")};
    const QStringList timeFormats = {QStringLiteral("H:mm:ss"),    QStringLiteral("H:mm"),
                                     QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP"),
                                     QStringLiteral("h:mm:ssAP"),  QStringLiteral("h:mmAP")};
    auto parseTime = [&](const QString& part) -> QTime {
        for (const QString& f : timeFormats) {
            const QTime time = QTime::fromString(part, f);
            if (time.isValid()) return time;
        }
        return {};
    };
    auto parseDay = [&](const QString& part) -> QDate {
        for (const QString& f : dateFormats) {
            // locale.toDate understands the locale's month names, and QDate::fromString is the
            // fallback that does not depend on the locale.
            QDate date = locale.toDate(part, f);
            if (!date.isValid()) date = QDate::fromString(part, f);
            if (date.isValid()) {
                if (!f.contains(QStringLiteral("yyyy")) && date.year() < 1930)
                    date = date.addYears(100); // two-digit years 30..99 are 1930..1999, 00..29 are 2000..2029
                return date;
            }
        }
        return {};
    };
    // A time alone gives a serial on 30 December 1899, that is, a value from 0 up to 1.
    if (const QTime time = parseTime(text); time.isValid()) return dateSerial(QDate(1899, 12, 30), time);
    if (const QDate date = parseDay(text); date.isValid()) return dateSerial(date, QTime());
    // With both a date and a time, the text is split at its first blank and both halves must be
    // read.
    const qsizetype space = text.indexOf(u' ');
    if (space > 0) {
        const QDate date = parseDay(text.left(space));
        const QTime time = parseTime(text.mid(space + 1).trimmed());
        if (date.isValid() && time.isValid()) return dateSerial(date, time);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Arrays

Ref<ArrayData> ArrayData::create(const std::vector<int>& upperBounds) {
    Ref<ArrayData> array(new ArrayData);
    std::int64_t total = 1;
    // An upper bound u gives u + 1 elements, so -1 gives an empty dimension. Testing the total
    // after each factor keeps it far from int64 overflow: {9, 4} gives 10 × 5 = 50 elements.
    for (const int upper : upperBounds) {
        if (upper < -1) raise(Err::SubscriptOutOfRange);
        total *= std::int64_t(upper) + 1;
        if (total > MaxElements) raise(Err::OutOfMemory);
        array->dims.push_back({0, upper + 1});
    }
    // Called with the byte count before the vector grows, so an error raised there leaves no
    // half-sized array.
    reserveMemory(total * std::int64_t(sizeof(Value)));
    array->items.resize(std::size_t(total));
    return array;
}

Ref<ArrayData> ArrayData::fromValues(std::vector<Value> values) {
    Ref<ArrayData> array(new ArrayData);
    // The size is stored as an int element count with a lower bound of 0.
    array->dims.push_back({0, int(values.size())});
    array->items = std::move(values);
    return array;
}

Ref<ArrayData> ArrayData::clone() const {
    Ref<ArrayData> copy(new ArrayData);
    // Copying the values shares their texts and adds references to their cells rather than cloning
    // them.
    copy->items = items;
    copy->dims = dims;
    return copy;
}

std::size_t ArrayData::offsetOfAny(Args subscripts) const {
    // The first subscript varies fastest: with counts {3, 4}, subscripts (2, 1) give 2 × 1 + 1 × 3
    // = 5. Subscripts go through toLong, so 1.5 becomes 2 and numeric text is accepted.
    if (subscripts.size() != dims.size()) raise(Err::SubscriptOutOfRange);
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t k = 0; k < dims.size(); ++k) {
        const std::int64_t index = std::int64_t(subscripts[k].toLong()) - dims[k].lower;
        if (index < 0 || index >= dims[k].count) raise(Err::SubscriptOutOfRange);
        offset += std::size_t(index) * stride;
        stride *= std::size_t(dims[k].count);
    }
    return offset;
}

void ArrayData::resizePreserving(const std::vector<int>& upperBounds) {
    if (dims.empty()) { // a dynamic array never dimensioned takes any shape
        Ref<ArrayData> fresh = create(upperBounds);
        items = std::move(fresh->items);
        dims = fresh->dims;
        return;
    }
    // Equal sizes with dims not empty guarantee that upperBounds.back() below exists.
    if (upperBounds.size() != dims.size()) raise(Err::SubscriptOutOfRange);
    std::int64_t inner = 1;
    for (std::size_t k = 0; k + 1 < dims.size(); ++k) {
        if (upperBounds[k] + 1 != dims[k].count) raise(Err::SubscriptOutOfRange);
        inner *= dims[k].count;
    }
    const int last = upperBounds.back();
    if (last < -1) raise(Err::SubscriptOutOfRange);
    // All dimensions but the last keep their count, and since the first subscript is fastest, the
    // existing elements keep their offsets. Counts {3, 4} resized to (2, 5) grow from 12 to 18
    // elements; resized to (2, 1), they keep the first 6.
    const std::int64_t total = inner * (std::int64_t(last) + 1);
    if (total > MaxElements) raise(Err::OutOfMemory);
    // Only growth is passed to reserveMemory; shrinking asks for nothing.
    if (total > std::int64_t(items.size()))
        reserveMemory((total - std::int64_t(items.size())) * std::int64_t(sizeof(Value)));
    items.resize(std::size_t(total));
    dims.back().count = last + 1;
}

// value must hold an Array with a cell. When it is shared, the value gets its own clone, and the
// other holders keep the original.
ArrayData& mutableArray(Value& value) {
    ArrayData* array = value.asArray();
    if (array->refCount() > 1) {
        value = Value::array(array->clone());
        array = value.asArray();
    }
    return *array;
}

Value applyArguments(Context& context, const Value& value, Args args) {
    if (args.empty()) return value;
    if (value.isArray()) return value.asArray()->items[value.asArray()->offsetOf(args)];
    if (value.isObjectType()) {
        // toObject raises Object not set for Nothing before a member is looked up.
        Object& object = value.toObject();
        const int id = object.defaultMemberId();
        if (id == Object::NoMember) raise(Err::NoSuchMember);
        // Keeps the object alive through invoke, even if the call drops the value's reference.
        Ref<Object> keep(&object);
        return object.invoke(context, id, args);
    }
    if (args.empty()) return value;
    raise(Err::TypeMismatch);
}

// ---------------------------------------------------------------------------------------------------------------
// Objects: the defaults for an object without members.

Value Object::invoke(Context&, int, Args) {
    raise(Err::NoSuchMember);
}

void Object::assign(Context&, int, Args, const Value&, bool) {
    raise(Err::NoSuchMember);
}

std::unique_ptr<Enumerator> Object::enumerate(Context&) {
    return nullptr;
}

Value Object::invokeByName(Context& context, const QString& name, Args args) {
    // memberId expects lower-case names, while the error reports the name as written.
    const int id = memberId(name.toLower());
    if (id == NoMember) raise(Err::NoSuchMember, name);
    return invoke(context, id, args);
}

void Object::assignByName(Context& context, const QString& name, Args args, const Value& value, bool isSet) {
    const int id = memberId(name.toLower());
    if (id == NoMember) raise(Err::NoSuchMember, name);
    assign(context, id, args, value, isSet);
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

QString catalogueText(const char* text, int number) {
    // An entry without text of its own takes the host's text for that number.
    return text ? QString::fromUtf8(text) : script::hostErrorTextOf(number);
}

} // namespace

// The macro expands the catalogue into one case per error number; any number outside it gives an
// empty text.
QString errorDescription(int number) {
    switch (number) {
#define VBS_ERROR_CASE(n, name, text)                                                                                  \
    case n:                                                                                                            \
        return catalogueText(text, n);
        VBS_ERRORS(VBS_ERROR_CASE)
#undef VBS_ERROR_CASE
    default:
        return {};
    }
}

} // namespace vbs
