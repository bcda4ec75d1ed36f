// The code the VBScript engine generates: small procedures and the instructions they compile to, read from the
// listing the engine hands to its code listener.
#include "script/vbscript/VBScriptEngine.h"

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    const char* name;
    const char* source;
    const char* procedure;
    const char* instructions; // the instruction names in order
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

// The instruction names of a listing: the third column of every line.
QString instructionNames(const QString& listing) {
    QStringList names;
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts))
        names.append(line.simplified().section(u' ', 2, 2));
    return names.join(u' ');
}

class GeneratedCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GeneratedCode, IsTheExpectedInstructions) {
    QHash<QString, QString> listings;
    script::VBScriptOptions options;
    options.codeListener = [&](const QString& title, const QString& listing) { listings[title] = listing; };
    auto engine = script::createVBScriptEngine(options);
    engine->AddCode(QString::fromLatin1(GetParam().source));
    ASSERT_EQ(engine->Error().Number, 0) << engine->Error().Description.toStdString();
    const QString procedure = QString::fromLatin1(GetParam().procedure);
    ASSERT_TRUE(listings.contains(procedure));
    EXPECT_EQ(instructionNames(listings[procedure]).toStdString(), GetParam().instructions)
        << listings[procedure].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedCode,
    ::testing::Values(
        // a global counter: no name is looked up while it runs, the slots are in the operands, and a plain
        // variable's store takes an object's default value itself
        CodeCase{"counter", "Dim n\r\nSub OnLine(text)\r\n n = n + 1\r\nEnd Sub", "OnLine",
                 "LoadGlobal PushConst Binary StoreGlobal Return"},
        // the end and the step live in hidden locals; the loop is one instruction at each end, and the step is
        // cleared first so that a Next whose For line failed knows it
        CodeCase{
            "for", "Sub F\r\n Dim i, s\r\n For i = 1 To 3 : s = s + i : Next\r\nEnd Sub", "F",
            "ClearTemp PushConst PushConst PushConst ForPrep LoadLocal LoadLocal Binary StoreLocal ForNext Return"},
        // a variable goes ByRef, an element is copied and written back, a parenthesised argument is a copy
        CodeCase{
            "byref", "Sub G(a)\r\nEnd Sub\r\nSub H\r\n Dim x, y(2)\r\n G x\r\n G y(1)\r\n G (x)\r\nEnd Sub", "H",
            "PushConst DimArray PushRef CallName Pop PushConst CallName CallName Pop LoadLocal CallName Pop Return"},
        // Exit For lets go of the With object before it leaves the loop
        CodeCase{"exit",
                 "Sub W(o, list)\r\n For Each e In list\r\n  With o\r\n   Exit For\r\n  End With\r\n Next\r\nEnd Sub",
                 "W",
                 "LoadLocal ForEachPrep StoreName LoadLocal WithBegin WithEnd Jump WithEnd ForEachNext ForEachEnd "
                 "Return"},
        CodeCase{"elseif",
                 "Function Sign(x)\r\n If x > 0 Then\r\n  Sign = 1\r\n ElseIf x < 0 Then\r\n  Sign = 2\r\n Else\r\n"
                 "  Sign = 0\r\n End If\r\nEnd Function",
                 "Sign",
                 "LoadLocal PushConst Binary JumpIfFalse PushConst StoreLocal Jump LoadLocal PushConst Binary "
                 "JumpIfFalse PushConst StoreLocal Jump PushConst StoreLocal Return"},
        CodeCase{
            "select",
            "Sub S(v)\r\n Select Case v\r\n Case 1, 2 : v = 0\r\n Case Else : v = 1\r\n End Select\r\nEnd Sub", "S",
            "LoadLocal DefaultValue StoreTemp LoadTemp PushConst CaseCompare JumpIfTrue LoadTemp PushConst CaseCompare "
            "JumpIfTrue Jump PushConst StoreLocal Jump PushConst StoreLocal ClearTemp Return"},
        // a store that evaluates an object after the value takes the value's default value first
        CodeCase{"member", "Sub M(o)\r\n o.Name = o\r\nEnd Sub", "M",
                 "LoadLocal LetValue LoadLocal StoreMember Return"},
        // a local read only by built-ins and as a store's key is borrowed, also with operators between the load
        // and the call; not when an operator takes it, for Eval, or when a call in between may take it ByRef
        CodeCase{"borrowed", "Sub B(s, d)\r\n Dim w\r\n w = Mid(s, InStr(s, \": \") + 2)\r\n d(w) = Len(w)\r\nEnd Sub",
                 "B",
                 "BorrowLocal BorrowLocal PushConst CallBuiltin PushConst Binary CallBuiltin StoreLocal BorrowLocal "
                 "CallBuiltin LetValue BorrowLocal StoreName Return"},
        CodeCase{"notBorrowed",
                 "Sub N(s, d)\r\n d(s) = Len(s & \"!\") + InStr(s, Eval(\"s\")) + InStr(s, UCase(F(s)))\r\n"
                 "End Sub\r\nFunction F(x)\r\nEnd Function",
                 "N",
                 "LoadLocal PushConst Binary CallBuiltin LoadLocal PushConst CallBuiltin CallBuiltin Binary LoadLocal "
                 "PushRef CallName CallBuiltin CallBuiltin Binary LetValue BorrowLocal StoreName Return"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The listing names what the operands refer to, and the line each instruction came from.
TEST(CodeListing, NamesOperandsAndLines) {
    QString listing;
    script::VBScriptOptions options;
    options.codeListener = [&](const QString& title, const QString& text) {
        if (title == QLatin1String("Add")) listing = text;
    };
    auto engine = script::createVBScriptEngine(options);
    engine->AddCode(QStringLiteral("Dim total\r\nSub Add(text)\r\n\r\n total = total & Mid(text, 2)\r\nEnd Sub"));
    ASSERT_EQ(engine->Error().Number, 0);
    const QStringList lines = listing.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << listing.toStdString();
    EXPECT_EQ(lines[0].simplified().toStdString(), "0 4 LoadGlobal name=0 total");
    EXPECT_EQ(lines[3].simplified().toStdString(), "3 4 CallBuiltin name=1 Mid, argc=2");
    EXPECT_EQ(lines[4].simplified().toStdString(), "4 4 Binary op=&");
}

} // namespace
