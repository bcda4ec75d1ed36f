#include "WScriptHost.h"

#include "script/HostBridge.h"
#include "text/Numbers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace runner {
namespace {

// A number as the script's language writes it: up to 15 significant digits, a VBScript Single 7, as CStr writes
// them; JScript's NaN and infinities by their own names.
QString numberText(const QVariant& value, bool vbscript) {
    const double number = value.toDouble();
    if (!vbscript && std::isnan(number)) return QStringLiteral("NaN");
    if (!vbscript && std::isinf(number)) return number > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return text::numberToText(number, value.metaType().id() == QMetaType::Float ? 7 : 15);
}

} // namespace

WshArguments::WshArguments(QStringList arguments, QObject* parent)
    : QObject(parent), m_arguments(std::move(arguments)) {
}

QString WshArguments::Item(int index) const {
    if (index < 0 || index >= m_arguments.size()) throw script::HostError(script::HostErr::SubscriptOutOfRange);
    return m_arguments[index];
}

WScriptHost::WScriptHost(bool vbscript, QString scriptPath, QStringList arguments, QObject* parent)
    : QObject(parent), m_vbscript(vbscript), m_scriptPath(std::move(scriptPath)), m_arguments(std::move(arguments)) {
}

QString WScriptHost::ScriptName() const {
    return QFileInfo(m_scriptPath).fileName();
}

QString WScriptHost::ScriptFullName() const {
    return QFileInfo(m_scriptPath).absoluteFilePath();
}

void WScriptHost::Quit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    // The script must not run on, and nothing is left to save: leave without unwinding through the engine.
    std::_Exit(code);
}

void WScriptHost::Sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

QString WScriptHost::echoText(const QVariant& value, bool vbscript) {
    if (!value.isValid()) return {};
    if (script::HostBridge::asObject(value) != nullptr || (value.metaType().flags() & QMetaType::PointerToQObject))
        throw script::HostError(script::HostErr::TypeMismatch, {QStringLiteral("Echo")});
    if (text::isNumberType(value.metaType())) return numberText(value, vbscript);
    switch (value.metaType().id()) {
    case QMetaType::Nullptr:
        return vbscript ? QStringLiteral("Null") : QStringLiteral("null");
    case QMetaType::Bool:
        if (vbscript) return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        // A JScript array shows as its elements joined by commas; VBScript cannot echo an array.
        if (vbscript) throw script::HostError(script::HostErr::TypeMismatch, {QStringLiteral("Echo")});
        QStringList parts;
        for (const QVariant& item : value.toList())
            parts.append(echoText(item, vbscript));
        return parts.join(u',');
    }
    default:
        return value.toString();
    }
}

void WScriptHost::echo(const QVariantList& values) const {
    // An object shows as the script's language writes it as text: its default member's value in VBScript,
    // String(value) in JScript.
    const script::HostBridge::ArgumentText* caller = script::HostBridge::callerText();
    QStringList parts;
    for (qsizetype i = 0; i < values.size(); ++i)
        parts.append(caller && caller->isObject(i) ? caller->text(i) : echoText(values[i], m_vbscript));
    const QByteArray line = (parts.join(u' ') + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace runner
