// Owning handles and text conversion between QString and JavaScriptCore strings (both UTF-16).
#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <QDateTime>
#include <QString>

#include <cmath>

#include <utility>

namespace script::jscript {

class JsString {
public:
    explicit JsString(QStringView text)
        : m_ref(JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(text.utf16()),
                                             static_cast<size_t>(text.size()))) {}
    explicit JsString(const char* utf8) : m_ref(JSStringCreateWithUTF8CString(utf8)) {}
    JsString(const JsString& other) : m_ref(JSStringRetain(other.m_ref)) {}
    JsString(JsString&& other) noexcept : m_ref(std::exchange(other.m_ref, nullptr)) {}
    JsString& operator=(JsString other) noexcept {
        std::swap(m_ref, other.m_ref);
        return *this;
    }
    ~JsString() {
        if (m_ref) JSStringRelease(m_ref);
    }
    [[nodiscard]] JSStringRef get() const { return m_ref; }

private:
    JSStringRef m_ref;
};

[[nodiscard]] inline QString toQString(JSStringRef string) {
    return QString(reinterpret_cast<const QChar*>(JSStringGetCharactersPtr(string)),
                   static_cast<qsizetype>(JSStringGetLength(string)));
}

// The string conversion of any value as the script sees it (String(value)); empty when that conversion throws,
// and then, with `exception` given, the script's exception is left there.
[[nodiscard]] inline QString toQString(JSContextRef ctx, JSValueRef value, JSValueRef* exception = nullptr) {
    JSValueRef thrown = nullptr;
    JSStringRef string = JSValueToStringCopy(ctx, value, &thrown);
    if (exception && thrown) *exception = thrown;
    if (!string) return {};
    QString text = toQString(string);
    JSStringRelease(string);
    return text;
}

[[nodiscard]] inline JSValueRef makeString(JSContextRef ctx, QStringView text) {
    return JSValueMakeString(ctx, JsString(text).get());
}

// A script's time value (milliseconds since 1970, NaN for an invalid date) as a QDateTime; invalid for NaN.
[[nodiscard]] inline QDateTime dateFromTimeValue(double milliseconds) {
    if (!(std::abs(milliseconds) <= 8.64e15)) return {}; // NaN, or past the range a date may have
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds));
}

[[nodiscard]] inline JSValueRef getProperty(JSContextRef ctx, JSObjectRef object, const char* name) {
    return JSObjectGetProperty(ctx, object, JsString(name).get(), nullptr);
}

} // namespace script::jscript
