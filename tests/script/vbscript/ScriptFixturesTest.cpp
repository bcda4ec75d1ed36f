// Runs every script under tests/scripts/vbscript/<area>/<case>.vbs, and the scripts beside the areas, and compares what
// it echoes, and the error it ends with, against the expectations written in its comments:
//   ' expect: <line>             one line of output, in order
//   ' expect error <number>      the error the script ends with (compile or runtime)
//   ' expect line <number>       the line that error is reported on
//   ' locale: <name>             runs it with that number and date format (for example de-DE); en-US otherwise
// Scripts under plugins/ are plugins as authors write them. They run with a `Plugin` host object whose members are
// global names, as in the program (Register, AddCaption, AddTextValue, AddTextBox, AddBar: what these show is
// output too); then every plugin they register gets its Init call, each line given as
//   ' line: <text>
// and its Summary call, in that order.
#include "EchoHost.h"
#include "PluginHost.h"

#include "script/vbscript/VBScriptEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Fixture {
    QString name; // area/case
    QString path;
    friend void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name.toStdString(); }
};

std::vector<Fixture> discover() {
    std::vector<Fixture> fixtures;
    const QDir root(QStringLiteral(QM_VBS_FIXTURES));
    QDirIterator it(root.path(), {QStringLiteral("*.vbs")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        // area/case.vbs, and the whole-language scripts beside the areas (all_functions.vbs, all_statements.vbs)
        if (name.count(u'/') <= 1) fixtures.push_back({name, path});
    }
    std::sort(fixtures.begin(), fixtures.end(), [](const Fixture& a, const Fixture& b) { return a.name < b.name; });
    return fixtures;
}

struct Expectations {
    QStringList lines;
    int error = 0;
    int errorLine = 0;
    QString locale;
    QStringList input; // the lines a plugin-style script is given
};

Expectations expectationsOf(const QString& source) {
    Expectations e;
    static const QRegularExpression expectLine(QStringLiteral(R"(^\s*' expect: ?(.*)$)"));
    static const QRegularExpression expectError(QStringLiteral(R"(^\s*' expect error (-?\d+)\s*$)"));
    static const QRegularExpression expectErrorLine(QStringLiteral(R"(^\s*' expect line (\d+)\s*$)"));
    static const QRegularExpression localeLine(QStringLiteral(R"(^\s*' locale: *(\S+)\s*$)"));
    static const QRegularExpression inputLine(QStringLiteral(R"(^\s*' line: ?(.*)$)"));
    for (const QString& line : source.split(u'\n')) {
        const QString l = QString(line).remove(u'\r');
        if (auto m = expectLine.match(l); m.hasMatch())
            e.lines.append(m.captured(1));
        else if (auto m2 = expectError.match(l); m2.hasMatch())
            e.error = m2.captured(1).toInt();
        else if (auto m3 = expectErrorLine.match(l); m3.hasMatch())
            e.errorLine = m3.captured(1).toInt();
        else if (auto m4 = localeLine.match(l); m4.hasMatch())
            e.locale = m4.captured(1);
        else if (auto m5 = inputLine.match(l); m5.hasMatch())
            e.input.append(m5.captured(1));
    }
    return e;
}

// Every script runs twice: as the program runs it, and with checked execution, which verifies the generated code's
// stack and jumps at every instruction.
class ScriptFixture : public ::testing::TestWithParam<std::tuple<Fixture, bool>> {};

TEST_P(ScriptFixture, EchoesWhatItsCommentsExpect) {
    const auto& [fixture, checked] = GetParam();
    QFile file(fixture.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    const Expectations expected = expectationsOf(source);

    // The user's format is the default QLocale; restored after the script so other fixtures keep en-US.
    struct LocaleScope {
        QLocale saved;
        ~LocaleScope() { QLocale::setDefault(saved); }
    } localeScope;
    if (!expected.locale.isEmpty()) QLocale::setDefault(QLocale(expected.locale));

    EchoHost host;
    script::VBScriptOptions options;
    options.checkedExecution = checked;
    auto engine = script::createVBScriptEngine(options);
    engine->setTimeout(2000);
    engine->AddObject(QStringLiteral("WScript"), &host, false);
    PluginHost plugins(host.lines);
    const bool pluginStyle = fixture.name.startsWith(QStringLiteral("plugins/"));
    if (pluginStyle) engine->AddObject(QStringLiteral("Plugin"), &plugins, true);
    engine->AddCode(source);
    // The program's three passes: Init of every plugin, each line to every plugin, Summary of every plugin.
    const auto pass = [&](auto call) {
        for (const PluginHost::Registration& r : plugins.registrations)
            if (!engine->Error().pending()) call(r);
    };
    pass([&](const PluginHost::Registration& r) {
        if (!r.initFunc.isEmpty()) engine->Run(r.initFunc, QVariantList{});
    });
    for (const QString& line : expected.input)
        pass([&](const PluginHost::Registration& r) {
            if (!r.lineFunc.isEmpty()) engine->Run(r.lineFunc, line);
        });
    pass([&](const PluginHost::Registration& r) {
        if (!r.summaryFunc.isEmpty()) engine->Run(r.summaryFunc, QVariantList{});
    });

    const script::ScriptError& error = engine->Error();
    EXPECT_EQ(error.Number, expected.error) << error.Description.toStdString() << " at line " << error.Line;
    if (expected.errorLine != 0) {
        EXPECT_EQ(error.Line, expected.errorLine);
    }
    EXPECT_EQ(host.lines.join(u'\n').toStdString(), expected.lines.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFixture, ::testing::Combine(::testing::ValuesIn(discover()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Fixture, bool>>& info) {
                             QString name = std::get<0>(info.param).name;
                             name.chop(4);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             if (std::get<1>(info.param)) name += QStringLiteral("_checked");
                             return name.toStdString();
                         });

} // namespace
