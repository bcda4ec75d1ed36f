// A small host object for the engine tests: a registry collection, a failing method and an owned-object factory.
#pragma once

#include "script/ScriptControl.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace jscripttest {

// Evaluates the expression and checks its value as text, or the JScript error number when `expected` is
// "#<number>".
inline void expectEvaluation(script::ScriptControl& engine, const char* expression, const char* expected) {
    const QVariant value = engine.Eval(QString::fromUtf8(expression));
    const QString want = QString::fromUtf8(expected);
    if (want.startsWith(u'#')) {
        EXPECT_EQ(engine.Error().Number, want.mid(1).toInt()) << expression;
    } else {
        EXPECT_EQ(engine.Error().Number, 0) << expression << ": " << engine.Error().Description.toStdString();
        EXPECT_EQ(value.toString(), want) << expression;
    }
}

class TestEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString LineFunc MEMBER LineFunc)
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(bool NoChat MEMBER NoChat)
public:
    using QObject::QObject;
    QString ID, Name, LineFunc, file;
    bool NoChat = false;
};

class TestEntries : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    using QObject::QObject;
    int Count() const { return static_cast<int>(entries.size()); }
    Q_INVOKABLE QObject* Item(int index) const {
        if (index < 1 || index > Count())
            throw script::HostError(QStringLiteral("Index außerhalb des gültigen Bereichs"), 9);
        return entries[static_cast<size_t>(index - 1)];
    }
    std::vector<TestEntry*> entries;
};

class TestPlugin : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CurFile MEMBER CurFile)
    Q_PROPERTY(QString LogFile MEMBER LogFile)
    Q_PROPERTY(QObject* PluginFunctions READ PluginFunctions)
public:
    using QObject::QObject;
    QObject* PluginFunctions() { return &registry; }

    Q_INVOKABLE void Register(const QString& id, const QString& name, const QString& initFunc, const QString& lineFunc,
                              const QString& summaryFunc, bool noChat) {
        Q_UNUSED(initFunc);
        Q_UNUSED(summaryFunc);
        auto* entry = new TestEntry(&registry);
        entry->ID = id;
        entry->Name = name;
        entry->LineFunc = lineFunc;
        entry->file = CurFile;
        entry->NoChat = noChat;
        registry.entries.push_back(entry);
    }
    Q_INVOKABLE void Fail(const QString& why) { throw script::HostError(why, 13); }
    Q_INVOKABLE double Twice(double value) { return value * 2; }
    // A method that takes a property put with an argument: `Plugin.Label(2) = "x"`.
    Q_INVOKABLE void Label(int index, const QString& text) { labels.append(QString::number(index) + u'=' + text); }
    Q_INVOKABLE QString Labels() const { return labels.join(u','); }

    QString CurFile;
    QString LogFile;
    QStringList labels;
    TestEntries registry;
};

// What the safe subset must refuse: stands in for an object that would reach the file system.
class TestFiles : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QString Greeting() const { return QStringLiteral("hallo"); }
};

} // namespace jscripttest
