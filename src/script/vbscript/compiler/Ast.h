// The syntax tree. The resolver binds every name in it to a slot (a procedure's local, a class field, a global
// entry); then each node emits its part of the compact form (Code.h) through the Generator, and the tree is dropped.
#pragma once

#include "script/vbscript/compiler/Code.h"

#include <QHash>

#include <memory>
#include <vector>

namespace vbs {

class Generator;
class Resolver;
struct Procedure;
struct ClassDef;

// ---------------------------------------------------------------------------------------------------------------
// Expressions
struct Expr {
    enum class Kind : std::uint8_t { Literal, Name, Member, Index, Unary, Binary, New, Me };
    explicit Expr(Kind k) : kind(k) {}
    virtual ~Expr() = default;
    virtual void resolve(Resolver& r) = 0;
    // Emits code that pushes the expression's value.
    virtual void generate(Generator& g) = 0;
    const Kind kind;
    int line = 0;
    int column = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

// An argument list; a null entry is an argument left out (`f(1, , 3)`).
struct ArgList {
    std::vector<ExprPtr> items;
    bool present = false; // written with parentheses (or as a call statement's arguments)
    void resolve(Resolver& r);
};

struct LiteralExpr : Expr {
    explicit LiteralExpr(Value v) : Expr(Kind::Literal), value(std::move(v)) {}
    void resolve(Resolver&) override {}
    void generate(Generator& g) override;
    Value value;
};

// A name, possibly with arguments: a variable, an array element, a call, a constant.
struct NameExpr : Expr {
    NameExpr() : Expr(Kind::Name) {}
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    QString name;
    QString lowerName;
    ArgList args;
    Binding binding;
    bool explicitDeclarations = false; // Option Explicit was in force where the name was written
    bool asStatement = false;          // the name is a call statement: its value is not needed
};

// object.member(args), or .member(args) inside With when object is null.
struct MemberExpr : Expr {
    MemberExpr() : Expr(Kind::Member) {}
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr object;
    QString name;
    QString lowerName;
    ArgList args;
};

// base(args) where base is not a plain name: f(1)(2), obj.Items()(0).
struct IndexExpr : Expr {
    IndexExpr() : Expr(Kind::Index) {}
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr base;
    ArgList args;
};

struct UnaryExpr : Expr {
    enum class Op : std::uint8_t { Negate, Not, Plus };
    UnaryExpr() : Expr(Kind::Unary) {}
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    Op op = Op::Negate;
    ExprPtr operand;
};

struct BinaryExpr : Expr {
    BinaryExpr() : Expr(Kind::Binary) {}
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    BinaryOp op = BinaryOp::Add;
    ExprPtr left;
    ExprPtr right;
};

struct NewExpr : Expr {
    NewExpr() : Expr(Kind::New) {}
    void resolve(Resolver&) override {}
    void generate(Generator& g) override;
    QString className;
};

struct MeExpr : Expr {
    MeExpr() : Expr(Kind::Me) {}
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
};

// ---------------------------------------------------------------------------------------------------------------
// Statements
enum class Flow : std::uint8_t { Normal, ExitFor, ExitDo, ExitProcedure };

struct Stmt {
    virtual ~Stmt() = default;
    virtual void resolve(Resolver& r) = 0;
    virtual void generate(Generator& g) = 0;
    int line = 0;
    int column = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

// A call statement, `Call f(x)`, `obj.Method a, b`, `f`.
struct CallStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr call;
};

struct AssignStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr target;
    ExprPtr value;
    bool isSet = false;
};

struct IfStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    std::vector<std::pair<ExprPtr, Block>> branches;
    Block elseBlock;
};

struct SelectStmt : Stmt {
    struct Test {
        enum class Kind : std::uint8_t { Equal, Range, Compare } kind = Kind::Equal;
        BinaryOp compareOp = BinaryOp::Eq; // for `Case Is > 3`
        ExprPtr value;
        ExprPtr upper; // for `Case 1 To 5`
    };
    struct Case {
        std::vector<Test> tests;
        Block body;
    };
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr subject;
    std::vector<Case> cases;
    Block elseBlock;
    bool hasElse = false;
};

struct ForStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr counter;
    ExprPtr from, to, step;
    Block body;
};

struct ForEachStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr element;
    ExprPtr group;
    Block body;
};

struct DoStmt : Stmt {
    enum class Test : std::uint8_t { None, While, Until };
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    Test test = Test::None;
    bool testFirst = true;
    ExprPtr condition;
    Block body;
};

struct ExitStmt : Stmt {
    void resolve(Resolver&) override {}
    void generate(Generator& g) override;
    Flow flow = Flow::ExitProcedure;
};

struct WithStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr object;
    Block body;
};

struct OnErrorStmt : Stmt {
    void resolve(Resolver&) override {}
    void generate(Generator& g) override;
    bool resumeNext = false;
};

struct ReDimStmt : Stmt {
    struct Target {
        ExprPtr variable;
        std::vector<ExprPtr> bounds;
    };
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    std::vector<Target> targets;
    bool preserve = false;
};

struct EraseStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    ExprPtr variable;
};

// Sets a constant's slot; runs where the Const is written (and module constants again before top-level code).
struct ConstStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    std::vector<std::pair<ExprPtr, ExprPtr>> items; // target name, value
};

// Dim with array bounds: sets up the arrays where the Dim stands, when it runs (until then the name is Empty).
struct DimStmt : Stmt {
    void resolve(Resolver& r) override;
    void generate(Generator& g) override;
    std::vector<ReDimStmt::Target> arrays;
};

// ---------------------------------------------------------------------------------------------------------------
// Declarations

struct Parameter {
    QString name;
    bool byRef = true;
};

struct Procedure {
    enum class Kind : std::uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };
    QString name;
    Kind kind = Kind::Sub;
    bool isPublic = true;
    bool isDefault = false;
    std::vector<Parameter> params;
    QHash<QString, int> locals; // lower-case name -> slot (parameters first)
    QStringList localNames;
    int resultSlot = -1;    // Function and Property Get: the slot named like the procedure
    Block dims;             // Const statements, run at entry
    QStringList reDimNames; // names its ReDim statements size (declared by the resolver when unknown)
    Block body;             // dropped once `code` is generated
    Code code;
    ClassDef* owner = nullptr;
    bool explicitDeclarations = false;
    int line = 0;
    [[nodiscard]] int slotCount() const { return int(localNames.size()); }
    int addLocal(const QString& localName) {
        const QString lower = localName.toLower();
        if (auto found = locals.constFind(lower); found != locals.constEnd()) return *found;
        localNames.append(localName);
        locals.insert(lower, int(localNames.size() - 1));
        return int(localNames.size() - 1);
    }
};

struct ClassMember {
    QString name;
    bool isPublic = true;
    int field = -1; // a variable of the class
    Procedure* get = nullptr;
    Procedure* let = nullptr;
    Procedure* set = nullptr;
    Procedure* method = nullptr; // Sub or Function
    bool isConstant = false;
};

struct ClassDef {
    QString name;
    std::vector<ClassMember> members;
    QHash<QString, int> memberIndex; // lower-case name -> member
    int fieldCount = 0;
    Block fieldDims; // fields declared with array bounds
    Code fieldCode;  // sets up those arrays in a new instance
    int defaultMember = -1;
    Procedure* initialize = nullptr;
    Procedure* terminate = nullptr;
    std::vector<std::unique_ptr<Procedure>> procedures;
    int memberFor(const QString& memberName) {
        const QString lower = memberName.toLower();
        if (auto found = memberIndex.constFind(lower); found != memberIndex.constEnd()) return *found;
        members.push_back(ClassMember{memberName});
        memberIndex.insert(lower, int(members.size() - 1));
        return int(members.size() - 1);
    }
};

// One compiled text: what AddCode, ExecuteGlobal or Eval hands to the interpreter.
struct Unit {
    std::vector<std::unique_ptr<Procedure>> procedures;
    std::vector<std::unique_ptr<ClassDef>> classes;
    Block globalDims;   // module-level Const, run before the top-level code
    Block body;         // top-level statements
    ExprPtr expression; // for Eval
    Code code;          // the module-level code, or the Eval expression
    bool explicitDeclarations = false;
    bool dynamic = false; // a text given to Execute, ExecuteGlobal or Eval: `.member` may reach the caller's With
    // Module-level declarations the interpreter enters into the global table before resolving names.
    struct GlobalVariable {
        QString name;
        bool isConstant = false;
    };
    std::vector<GlobalVariable> globalVariables;
};

} // namespace vbs
