// The loop that runs compiled code, and what its instructions need: names, members, subscripts, loops. The loop is
// the one place that applies On Error Resume Next.
#include "script/vbscript/runtime/Interpreter.h"

#include "script/HostBridge.h"
#include "script/vbscript/compiler/Fusion.h"

#include <cmath>
#include <new>

namespace vbs {

namespace {

// A For Each in progress: the array (shared until the body writes to it) or the object's enumerator.
struct Iteration {
    Value group;
    std::size_t index = 0;
    std::unique_ptr<Enumerator> items;

    bool next(Value& element) {
        if (items) return items->next(element);
        const ArrayData& array = *group.asArray();
        if (index >= array.items.size()) return false;
        element = array.items[index++];
        return true;
    }
};

// What refs[] holds beside a stack slot that BorrowLocal filled: the slot has no reference of its own, so it is
// dropped instead of released.
Value borrowedMarker;
Value* const Borrowed = &borrowedMarker;

// The hidden locals and the value stack of one run of a Code: inline for small code, so most calls allocate
// nothing. Stack slots above the top hold Empty and no reference.
class WorkArea {
public:
    explicit WorkArea(const Code& code) : m_count(std::size_t(code.temps + code.maxStack)) {
        Value* values = reinterpret_cast<Value*>(m_inlineValues);
        if (m_count > Inline) {
            m_heapValues.reset(static_cast<Value*>(::operator new(m_count * sizeof(Value))));
            values = m_heapValues.get();
        }
        std::uninitialized_default_construct_n(values, m_count);
        m_values = values;
        const std::size_t stack = std::size_t(code.maxStack);
        m_refs = stack > Inline ? (m_heapRefs = std::make_unique<Value*[]>(stack)).get() : m_inlineRefs;
        std::fill_n(m_refs, stack, nullptr);
        if (code.iterators > 0) m_iterations = std::make_unique<Iteration[]>(std::size_t(code.iterators));
        m_temps = std::size_t(code.temps);
    }
    ~WorkArea() {
        // an error may leave borrowed slots on the stack
        Value* const stackValues = stack();
        for (std::size_t k = 0; k < m_count - m_temps; ++k)
            if (m_refs[k] == Borrowed) stackValues[k].dropBorrowed();
        std::destroy_n(m_values, m_count);
    }
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    [[nodiscard]] Value* temps() const { return m_values; }
    [[nodiscard]] Value* stack() const { return m_values + m_temps; }
    [[nodiscard]] Value** refs() const { return m_refs; }
    [[nodiscard]] Iteration& iteration(int k) const { return m_iterations[std::size_t(k)]; }

private:
    static constexpr std::size_t Inline = 12;
    struct OperatorDelete {
        void operator()(Value* p) const { ::operator delete(p); }
    };
    alignas(Value) unsigned char m_inlineValues[Inline * sizeof(Value)];
    Value* m_inlineRefs[Inline];
    std::unique_ptr<Value, OperatorDelete> m_heapValues;
    std::unique_ptr<Value*[]> m_heapRefs;
    std::unique_ptr<Iteration[]> m_iterations;
    Value* m_values = nullptr;
    Value** m_refs = nullptr;
    std::size_t m_count;
    std::size_t m_temps = 0;
};

// The object whose member `object.member` or `.member` reaches: anything else, Nothing included, is 424.
Object& memberTarget(const Value& target) {
    if (!target.isObjectType() || target.isNothing()) raise(Err::ObjectRequired);
    return *target.asObject();
}

ClassInstance* asClassInstance(Object& o) {
    return o.isClassInstance() ? static_cast<ClassInstance*>(&o) : nullptr;
}

bool isSetFor(int mode, const Value& value) {
    const int kind = mode & 3;
    return kind == store::Set || (kind == store::SetIfObject && value.isObjectType());
}

// `o()`: empty parentheses after an object call its default member; after any other value they give the value.
// Kept out of `indexed`, which runs for every array element read.
Q_NEVER_INLINE Value withEmptyParentheses(Context& context, const Value& base) {
    if (!base.isObjectType()) return base;
    Object& object = base.toObject();
    const int id = object.defaultMemberId();
    if (id == Object::NoMember) raise(Err::NoSuchMember);
    Ref<Object> keep(&object);
    return object.invoke(context, id, {});
}

// `base(args)` for a value: an array element (the common one-subscript case without a detour), or whatever
// applyArguments makes of it. Inlined into the run loop's name reads, where array elements are read per line.
Q_ALWAYS_INLINE Value indexed(Context& context, const Value& base, Args args, bool parenthesised) {
    if (args.size() == 1 && base.isArray()) {
        const ArrayData& array = *base.asArray();
        return array.items[array.offsetOf(args)];
    }
    if (parenthesised && args.empty()) return withEmptyParentheses(context, base);
    return applyArguments(context, base, args);
}

void assignIndexed(Context& context, Value& target, Args args, const Value& value, bool isSet) {
    if (target.isArray()) {
        ArrayData& array = mutableArray(target);
        array.items[array.offsetOf(args)] = value;
        return;
    }
    if (target.isObjectType()) {
        Object& object = target.toObject();
        Ref<Object> keep(&object);
        const int id = object.defaultMemberId();
        if (id == Object::NoMember) raise(Err::NoSuchMember);
        object.assign(context, id, args, value, isSet);
        return;
    }
    raise(Err::TypeMismatch);
}

// The member id of an object's member, kept at the site for objects of the same kind. A private member of a
// script class is reachable only from code running in that same instance.
int memberIdAt(MemberSite& site, Object& o, const ClassInstance* me) {
    int id = site.cachedId;
    if (!site.cachedTable || o.memberTableKey() != site.cachedTable) {
        id = o.memberId(site.lowerName);
        if (id == Object::NoMember) raise(Err::NoSuchMember, site.name);
        site.cachedTable = o.memberTableKey();
        site.cachedId = id;
    }
    if (ClassInstance* instance = asClassInstance(o)) {
        if (!instance->classDef().members[std::size_t(id)].isPublic && me != instance)
            raise(Err::NoSuchMember, site.name);
    }
    return id;
}

// The common sums of Integer, Long and Double without the general operator's conversions.
Value binaryValues(Context& context, BinaryOp op, Value& l, Value& r) {
    if (op == BinaryOp::Add) {
        const Type lt = l.type();
        const Type rt = r.type();
        if ((lt == Type::Integer || lt == Type::Long) && (rt == Type::Integer || rt == Type::Long)) {
            const std::int64_t sum = std::int64_t(l.wholeNumber()) + r.wholeNumber();
            if (lt == Type::Integer && rt == Type::Integer && sum >= -32768 && sum <= 32767)
                return Value::integer(std::int16_t(sum));
            if (sum >= INT32_MIN && sum <= INT32_MAX) return Value::longValue(std::int32_t(sum));
            return Value::dbl(double(sum));
        }
        if (lt == Type::Double && (rt == Type::Double || rt == Type::Integer || rt == Type::Long)) {
            const double sum = l.asDouble() + (rt == Type::Double ? r.asDouble() : double(r.wholeNumber()));
            if (std::isfinite(sum)) return Value::dbl(sum);
        }
    }
    if (l.isObjectType()) l = l.defaultValue(context);
    if (r.isObjectType()) r = r.defaultValue(context);
    return binary(op, l, r);
}

// A whole-number result as arithmetic on Integer and Long gives it: Integer while both operands are Integer and it
// fits, else Long while it fits, else Double.
Q_ALWAYS_INLINE Value wholeResult(std::int64_t n, bool anyLong) {
    if (!anyLong && n >= INT16_MIN && n <= INT16_MAX) return Value::integer(std::int16_t(n));
    if (n >= INT32_MIN && n <= INT32_MAX) return Value::longValue(std::int32_t(n));
    return Value::dbl(double(n));
}

// The operators plugins use most, on Integer and Long operands, on two Booleans and on two strings, worked out in
// place: the result replaces the left operand. False leaves both untouched for the general operator, which gives
// the same results the long way.
Q_ALWAYS_INLINE bool binaryInPlace(BinaryOp op, Value& l, const Value& r) {
    const Type lt = l.type();
    const Type rt = r.type();
    if ((lt == Type::Integer || lt == Type::Long) && (rt == Type::Integer || rt == Type::Long)) {
        const std::int64_t x = lt == Type::Integer ? l.asInteger() : l.asLong();
        const std::int64_t y = rt == Type::Integer ? r.asInteger() : r.asLong();
        const bool anyLong = lt == Type::Long || rt == Type::Long;
        switch (op) {
        case BinaryOp::Add:
            l.assignScalar(wholeResult(x + y, anyLong));
            return true;
        case BinaryOp::Sub:
            l.assignScalar(wholeResult(x - y, anyLong));
            return true;
        case BinaryOp::Mul:
            l.assignScalar(wholeResult(x * y, anyLong));
            return true;
        case BinaryOp::Eq:
            l.assignScalar(Value::boolean(x == y));
            return true;
        case BinaryOp::Ne:
            l.assignScalar(Value::boolean(x != y));
            return true;
        case BinaryOp::Lt:
            l.assignScalar(Value::boolean(x < y));
            return true;
        case BinaryOp::Le:
            l.assignScalar(Value::boolean(x <= y));
            return true;
        case BinaryOp::Gt:
            l.assignScalar(Value::boolean(x > y));
            return true;
        case BinaryOp::Ge:
            l.assignScalar(Value::boolean(x >= y));
            return true;
        case BinaryOp::And:
            l.assignScalar(anyLong ? Value::longValue(std::int32_t(x & y)) : Value::integer(std::int16_t(x & y)));
            return true;
        case BinaryOp::Or:
            l.assignScalar(anyLong ? Value::longValue(std::int32_t(x | y)) : Value::integer(std::int16_t(x | y)));
            return true;
        default:
            return false;
        }
    }
    if (lt == Type::Boolean && rt == Type::Boolean) {
        switch (op) {
        case BinaryOp::And:
            l.assignScalar(Value::boolean(l.asBoolean() && r.asBoolean()));
            return true;
        case BinaryOp::Or:
            l.assignScalar(Value::boolean(l.asBoolean() || r.asBoolean()));
            return true;
        default:
            return false;
        }
    }
    if (lt == Type::String && rt == Type::String) {
        switch (op) {
        case BinaryOp::Eq:
            l.assignScalar(Value::boolean(equalText(l.asString(), r.asString())));
            return true;
        case BinaryOp::Ne:
            l.assignScalar(Value::boolean(!equalText(l.asString(), r.asString())));
            return true;
        case BinaryOp::Concat: {
            // Growing the text in place: `s = s & s` doubles with every round, so a new allocation is announced to
            // the memory guard first.
            const qsizetype needed = l.asString().size() + r.asString().size();
            if (needed > l.asString().capacity()) reserveMemory(2 * std::int64_t(needed));
            l.asStringMut() += r.asString();
            return true;
        }
        default:
            return false;
        }
    }
    // Empty joined to a text is that text (`Parts(0) & Parts(1)` with a group that took no part).
    if (op == BinaryOp::Concat && lt == Type::String && rt == Type::Empty) return true;
    if (op == BinaryOp::Concat && lt == Type::Empty && rt == Type::String) {
        l = r;
        return true;
    }
    return false;
}

// The variable a name stands for when it is one already (a local, a field, a declared or assigned global; a global
// constant too when `forStore` is false), else nullptr; never raises and never changes the module.
Q_ALWAYS_INLINE Value* existingVariable(Interpreter& in, const NameSite& n, bool forStore) {
    const Binding& b = n.binding;
    switch (b.kind) {
    case Binding::Kind::Local:
        return in.frame().refs[b.slot];
    case Binding::Kind::Field:
        return &in.frame().me->fields[std::size_t(b.slot)];
    case Binding::Kind::Global:
    case Binding::Kind::Dynamic: {
        GlobalEntry& g = in.global(b.global);
        if (g.kind == GlobalEntry::Kind::Variable) return &g.value;
        if (g.kind == GlobalEntry::Kind::Constant && !forStore) return &g.value;
        return nullptr;
    }
    default:
        return nullptr;
    }
}

// `d(k) = d(k) <operator> constant` with the read of d(k) at `read` (Fusion.h): the element of `object` is read,
// changed and written where it lies. False, with nothing done but what reading d(k) does, when the object has no
// such element or it or the constant is an object, whose default value could run script code.
bool updatedInPlace(Context& context, const Code& code, int read, Object& object, const Value& key) {
    const auto at = std::size_t(read);
    // code made without the marks (a class's field set-up) has none
    if (at >= code.updatesInPlace.size() || !code.updatesInPlace[at]) return false;
    Value* item = object.defaultItem(key);
    const Value& operand = code.constants[std::size_t(code.instructions[at + 1].a)];
    if (!item || item->isObjectType() || operand.isObjectType()) return false;
    const auto op = BinaryOp(code.instructions[at + 2].a);
    if (!binaryInPlace(op, *item, operand)) {
        Value left = *item;
        Value right = operand;
        *item = binaryValues(context, op, left, right);
    }
    return true;
}

// A stack slot back to Empty and no reference; a borrowed one is dropped, not released.
Q_ALWAYS_INLINE void releaseSlot(Value* stack, Value** refs, int k) {
    if (refs[k] == Borrowed)
        stack[k].dropBorrowed();
    else
        stack[k].reset();
    refs[k] = nullptr;
}

// Pops the stack down to `depth`: the slots above the top go back to Empty and no reference. Inline, because the
// run loop does this after nearly every instruction.
Q_ALWAYS_INLINE void popTo(Value* stack, Value** refs, int& sp, int depth) {
    while (sp > depth)
        releaseSlot(stack, refs, --sp);
}

// A borrowed slot made a copy of its own, for code that may keep it or pass it on.
void ownBorrowed(Value* stack, Value** refs, int k) {
    if (refs[k] != Borrowed) return;
    Value copy = stack[k];
    stack[k].dropBorrowed();
    stack[k].initMove(std::move(copy));
    refs[k] = nullptr;
}

bool conditionHolds(Context& context, const Value& v) {
    return v.isObjectType() ? isTrue(v.defaultValue(context)) : isTrue(v);
}

std::vector<int> upperBounds(Context& context, Args bounds) {
    std::vector<int> result;
    result.reserve(bounds.size());
    for (const Value& b : bounds)
        result.push_back(b.defaultValue(context).toLong());
    return result;
}

[[noreturn]] void codeCheckFailed(const Code& code, int pc, const char* what) {
    throw ScriptException(int(Err::InternalError),
                          QStringLiteral("Codeprüfung: %1 bei %2\n").arg(QLatin1String(what)).arg(pc) + code.dump());
}

} // namespace

// ===============================================================================================================
// Names

Args materialize(CallArgs args) {
    for (std::size_t i = 0; i < args.count; ++i) {
        if (args.refs[i]) {
            args.values[i] = *args.refs[i];
            args.refs[i] = nullptr;
        }
    }
    return {args.values, args.count};
}

// The variable a name stands for, for ByRef passing and stores; nullptr when it names none (a procedure, a
// constant, a host member). An undeclared global becomes a variable here.
Value* Interpreter::variable(const NameSite& n) {
    const Binding& b = n.binding;
    switch (b.kind) {
    case Binding::Kind::Local:
        return m_frame->refs[b.slot];
    case Binding::Kind::Field:
        return &m_frame->me->fields[std::size_t(b.slot)];
    case Binding::Kind::Dynamic:
        if (global(b.global).kind == GlobalEntry::Kind::Undeclared) {
            if (n.explicitDeclarations) raise(Err::UndefinedVariable, n.name);
            return m_frame->refs[b.slot];
        }
        [[fallthrough]];
    case Binding::Kind::Global: {
        GlobalEntry& g = global(b.global);
        if (g.kind == GlobalEntry::Kind::Undeclared) {
            if (n.explicitDeclarations) raise(Err::UndefinedVariable, n.name);
            g.kind = GlobalEntry::Kind::Variable;
        }
        return g.kind == GlobalEntry::Kind::Variable ? &g.value : nullptr;
    }
    default:
        return nullptr;
    }
}

// A name written without parentheses: its value, or the call of the procedure it names.
Value Interpreter::loadName(const NameSite& n) {
    return callName(n, {}, nullptr);
}

Value Interpreter::callName(const NameSite& n, CallArgs args, const CallSite* site) {
    const Binding& b = n.binding;
    const bool subscripted = args.values != nullptr;
    switch (b.kind) {
    case Binding::Kind::Local:
        return indexed(*this, *m_frame->refs[b.slot], materialize(args), subscripted);
    case Binding::Kind::Field:
        return indexed(*this, m_frame->me->fields[std::size_t(b.slot)], materialize(args), subscripted);
    case Binding::Kind::Dynamic:
        if (global(b.global).kind == GlobalEntry::Kind::Undeclared) {
            if (n.explicitDeclarations) raise(Err::UndefinedVariable, n.name);
            if (subscripted || n.asStatement) raise(Err::TypeMismatch, n.name);
            return *m_frame->refs[b.slot];
        }
        [[fallthrough]];
    case Binding::Kind::Global: {
        GlobalEntry& g = global(b.global);
        switch (g.kind) {
        case GlobalEntry::Kind::Variable:
        case GlobalEntry::Kind::Constant:
            return indexed(*this, g.value, materialize(args), subscripted);
        case GlobalEntry::Kind::Procedure:
            return callProcedure(*g.procedure, nullptr, args, g.name, site);
        case GlobalEntry::Kind::HostMember:
            return callHostMember(g, materialize(args));
        case GlobalEntry::Kind::Undeclared:
            if (n.explicitDeclarations) raise(Err::UndefinedVariable, n.name);
            if (subscripted || n.asStatement) raise(Err::TypeMismatch, n.name);
            return {};
        }
        return {};
    }
    case Binding::Kind::Member:
        return callClassMember(*m_frame->me, b.slot, args, site);
    case Binding::Kind::Builtin:
        return callBuiltin(*b.builtin, materialize(args));
    case Binding::Kind::Constant:
        return indexed(*this, *b.constant, materialize(args), subscripted);
    case Binding::Kind::Unresolved:
        break;
    }
    raise(Err::InternalError);
}

void Interpreter::storeName(const NameSite& n, Args args, const Value& value, int mode) {
    const Binding& b = n.binding;
    const bool isSet = isSetFor(mode, value);
    const bool subscripted = mode & store::Subscripted;
    if (b.kind == Binding::Kind::Member) {
        assignClassMember(*m_frame->me, b.slot, args, value, isSet);
        return;
    }
    if (b.kind == Binding::Kind::Global || b.kind == Binding::Kind::Dynamic) {
        GlobalEntry& g = global(b.global);
        if (g.kind == GlobalEntry::Kind::HostMember) {
            if (subscripted && !args.empty()) raise(Err::WrongArgumentCount, n.name);
            try {
                const HostArgumentText text(*this, {&value, 1});
                script::HostBridge::set(g.host, g.name, toVariant(value), &text);
            } catch (const script::HostError& e) {
                throw ScriptException(e.number(), e.description());
            }
            return;
        }
        if (g.kind == GlobalEntry::Kind::Constant || g.kind == GlobalEntry::Kind::Procedure)
            raise(Err::IllegalAssignment, n.name);
    }
    if (b.kind == Binding::Kind::Builtin || b.kind == Binding::Kind::Constant) raise(Err::IllegalAssignment, n.name);
    Value* target = variable(n);
    if (subscripted) {
        if (!target) raise(Err::TypeMismatch, n.name);
        assignIndexed(*this, *target, args, value, isSet);
        return;
    }
    if (!target) raise(Err::IllegalAssignment, n.name);
    *target = value;
}

// ===============================================================================================================
// For loops: the end and the step lie in two hidden locals.

void Interpreter::forPrepare(const NameSite& counter, Value* bounds, Value* operands) {
    // The usual loop: whole-number bounds and a local counter, without conversions or the general store.
    if (counter.binding.kind == Binding::Kind::Local && operands[0].isWholeNumber() && operands[1].isWholeNumber() &&
        operands[2].isWholeNumber()) {
        *m_frame->refs[counter.binding.slot] = operands[0];
        bounds[0] = operands[1];
        bounds[1] = operands[2];
        return;
    }
    Value start = operands[0].defaultValue(*this).toNumeric();
    Value end = operands[1].defaultValue(*this).toNumeric();
    Value step = operands[2].defaultValue(*this).toNumeric();
    if (start.isNull() || end.isNull() || step.isNull()) raise(Err::InvalidUseOfNull);
    storeName(counter, {}, start, store::Let);
    bounds[0] = std::move(end);
    bounds[1] = std::move(step);
}

bool Interpreter::forContinues(const NameSite& counter, const Value* bounds) {
    const Value& end = bounds[0];
    const Value& step = bounds[1];
    const bool down = step.isWholeNumber() ? step.wholeNumber() < 0 : step.toDouble() < 0;
    const Value* var = variable(counter);
    if (end.isWholeNumber() && step.isWholeNumber() && var && var->isWholeNumber()) {
        const std::int32_t c = var->wholeNumber();
        const std::int32_t e = end.wholeNumber();
        return down ? c >= e : c <= e;
    }
    const auto cmp = compareValues(var ? *var : loadName(counter), end);
    return cmp && (down ? *cmp >= 0 : *cmp <= 0);
}

void Interpreter::forStep(const NameSite& counter, const Value* bounds) {
    const Value& step = bounds[1];
    if (step.isEmpty()) raise(Err::ForNotInitialized); // the For line failed under On Error Resume Next
    const bool wholeLoop = bounds[0].isWholeNumber() && step.isWholeNumber();
    Value* var = variable(counter);
    if (!var) {
        storeName(counter, {}, binary(BinaryOp::Add, loadName(counter), step), store::Let);
        return;
    }
    if (wholeLoop && var->type() == step.type() && var->isWholeNumber()) {
        *var = Value::fromInt64(std::int64_t(var->wholeNumber()) + step.wholeNumber());
        if (step.type() == Type::Long && var->type() == Type::Integer) *var = Value::longValue(var->wholeNumber());
    } else {
        *var = binary(BinaryOp::Add, *var, step);
    }
}

// Steps the counter and tells whether the loop goes on; whole-number counters without a detour.
Q_ALWAYS_INLINE bool Interpreter::forAdvance(const NameSite& counter, const Value* bounds) {
    const Value& end = bounds[0];
    const Value& step = bounds[1];
    // A local counter (the usual one) is reached directly; `variable` also turns an undeclared global into one.
    Value* var = counter.binding.kind == Binding::Kind::Local ? m_frame->refs[counter.binding.slot] : variable(counter);
    auto integerOrLong = [](const Value& v) { return v.type() == Type::Integer || v.type() == Type::Long; };
    if (var && end.isWholeNumber() && integerOrLong(step) && integerOrLong(*var)) {
        // Integer + Integer stays Integer while it fits, anything with a Long is Long; past that, Double. Both
        // are numbers, so the counter takes the result without letting go of anything.
        const std::int64_t next = std::int64_t(var->wholeNumber()) + step.wholeNumber();
        const bool anyLong = var->type() == Type::Long || step.type() == Type::Long;
        var->assignScalar(wholeResult(next, anyLong));
        return step.wholeNumber() < 0 ? next >= end.wholeNumber() : next <= end.wholeNumber();
    }
    forStep(counter, bounds);
    return forContinues(counter, bounds);
}

// ===============================================================================================================
// The loop

// Code is empty when its text failed to compile after its procedures were entered into the module; such a
// procedure does nothing.
Value Interpreter::runCode(Code& code, Value* initial) {
    if (code.empty()) return {};
    return m_checked ? execute<true>(code, initial) : execute<false>(code, initial);
}

// How the loop goes from one instruction to the next. Every instruction's code is a label `op_<name>` and ends in
// VBS_NEXT. With GCC and clang, VBS_NEXT fetches the next instruction and jumps through a table of the labels'
// addresses (threaded dispatch): each instruction's code has a jump of its own, which the processor predicts from
// the instruction before, where one shared jump mispredicts more often. Other compilers go back to the loop's head,
// where a switch over the opcodes jumps to the labels.
// A computed jump does not run the destructors of the scopes it leaves: an instruction whose code has locals keeps
// them in a `do { ... } while (false)` block, leaves that with `break`, and only then says VBS_NEXT.
#if defined(__GNUC__) || defined(__clang__)
#define VBS_THREADED_DISPATCH 1
#define VBS_DISPATCH(op) goto* opLabels[std::size_t(op)]
#define VBS_UNUSED_LABEL __attribute__((unused)) // the loop's head, which only checked execution returns to
// Checked execution goes through the checks at the loop's head every time.
#define VBS_NEXT                                                                                                       \
    do {                                                                                                               \
        if constexpr (Checked) {                                                                                       \
            goto nextInstruction;                                                                                      \
        } else {                                                                                                       \
            ins = &instructions[pc++];                                                                                 \
            goto* opLabels[std::size_t(ins->op)];                                                                      \
        }                                                                                                              \
    } while (false)
#else
#define VBS_THREADED_DISPATCH 0
#define VBS_GOTO_CASE(name, effect, jump, a, b, c)                                                                     \
    case Op::name:                                                                                                     \
        goto op_##name;
#define VBS_DISPATCH(op)                                                                                               \
    switch (op) { VBS_OPCODES(VBS_GOTO_CASE) }                                                                         \
    raise(Err::InternalError)
#define VBS_UNUSED_LABEL
#define VBS_NEXT goto nextInstruction
#endif

template <bool Checked> Value Interpreter::execute(Code& code, Value* initial) {
    const WorkArea work(code);
    Value* const temps = work.temps();
    Value* const stack = work.stack();
    Value** const refs = work.refs();
    const Instruction* const instructions = code.instructions.data();
    Frame& frame = *m_frame;
    int sp = 0;
    int pc = 0;
    if (initial) stack[sp++].initMove(std::move(*initial));
    // The With blocks this run enters are forgotten when it ends, however it ends. Code from Execute or Eval sees
    // those of the code that ran it, which is still running.
    struct WithScope {
        std::vector<Value*>& objects;
        std::size_t mark;
        ~WithScope() { objects.resize(mark); }
    } withScope{m_withObjects, m_withObjects.size()};
    const std::size_t withBase = m_frame->withBase;
    // After an error the stack goes back to a statement's depth; slots above the top are Empty anyway, so this
    // needs no knowledge of where the top was.
    auto resetStackTo = [&](int depth) {
        for (int k = depth; k < code.maxStack; ++k)
            releaseSlot(stack, refs, k);
        sp = depth;
    };
    // A Let stores an object's default value, never the object.
    auto topToDefaultValue = [&] {
        if (stack[sp - 1].isObjectType()) stack[sp - 1] = stack[sp - 1].defaultValue(*this);
    };
    auto callArgs = [&](int count) { return CallArgs{stack + sp - count, refs + sp - count, std::size_t(count)}; };
    auto site = [&](int call) { return call ? &code.calls[std::size_t(call - 1)] : nullptr; };

#if VBS_THREADED_DISPATCH
    static const void* const opLabels[] = {
#define VBS_OPCODE_LABEL(name, effect, jump, a, b, c) &&op_##name,
        VBS_OPCODES(VBS_OPCODE_LABEL)
#undef VBS_OPCODE_LABEL
    };
#endif

    const Instruction* ins = nullptr; // the instruction being run; pc is the next one's
    for (;;) {
        try {
            for (;;) {
            nextInstruction:
                VBS_UNUSED_LABEL;
                if constexpr (Checked) {
                    if (pc < 0 || pc >= int(code.instructions.size()))
                        codeCheckFailed(code, pc, "jump out of the code");
                    if (sp < 0 || sp > code.maxStack) codeCheckFailed(code, pc, "stack out of bounds");
                    const StatementInfo& s = code.statements[std::size_t(code.statementOf[std::size_t(pc)])];
                    if (s.start == pc && sp != s.depth) codeCheckFailed(code, pc, "values left on the stack");
                }
                ins = &instructions[pc++];
                VBS_DISPATCH(ins->op);
                {
                op_PushConst:
                    do {
                        // A constant right operand of the operator that follows (`n + 1`, `i <= 23`) is not pushed
                        // when the operator can be done in place.
                        const Instruction& next = instructions[pc];
                        if (next.op == Op::Binary && sp > 0 &&
                            binaryInPlace(BinaryOp(next.a), stack[sp - 1], code.constants[std::size_t(ins->a)])) {
                            ++pc;
                            goto operatorDone;
                        }
                        stack[sp++].initCopy(code.constants[std::size_t(ins->a)]);
                    } while (false);
                    VBS_NEXT;
                op_PushMissing:
                    stack[sp++].initMove(Value::missing());
                    VBS_NEXT;
                op_LoadLocal:
                    stack[sp++].initCopy(*frame.refs[ins->a]);
                    VBS_NEXT;
                op_BorrowLocal:
                    do {
                        const Value& local = *frame.refs[ins->a];
                        if (local.isString() && frame.ownsSlot(ins->a)) {
                            refs[sp] = Borrowed;
                            stack[sp++].initBorrowed(local);
                        } else {
                            stack[sp++].initCopy(local);
                        }
                    } while (false);
                    VBS_NEXT;
                op_LoadField:
                    stack[sp++].initCopy(frame.me->fields[std::size_t(ins->a)]);
                    VBS_NEXT;
                op_LoadGlobal:
                    do {
                        const NameSite& n = code.names[std::size_t(ins->a)];
                        const GlobalEntry& g = global(n.binding.global);
                        if (g.kind == GlobalEntry::Kind::Variable || g.kind == GlobalEntry::Kind::Constant) {
                            stack[sp++].initCopy(g.value);
                        } else {
                            Value v = loadName(n);
                            stack[sp++].initMove(std::move(v));
                        }
                    } while (false);
                    VBS_NEXT;
                op_LoadName:
                    do {
                        Value v = loadName(code.names[std::size_t(ins->a)]);
                        stack[sp++].initMove(std::move(v));
                    } while (false);
                    VBS_NEXT;
                op_LoadTemp:
                    stack[sp++].initCopy(temps[ins->a]);
                    VBS_NEXT;
                op_StoreTemp:
                    temps[ins->a] = std::move(stack[--sp]);
                    VBS_NEXT;
                op_ClearTemp:
                    temps[ins->a].reset();
                    VBS_NEXT;
                op_WithBegin:
                    temps[ins->a] = std::move(stack[--sp]);
                    if (!temps[ins->a].isObjectType()) raise(Err::ObjectRequired);
                    m_withObjects.push_back(&temps[ins->a]);
                    VBS_NEXT;
                op_WithEnd:
                    // after an error in the With line itself nothing was registered
                    if (!m_withObjects.empty() && m_withObjects.back() == &temps[ins->a]) m_withObjects.pop_back();
                    temps[ins->a].reset();
                    VBS_NEXT;
                op_LoadWith:
                    if (m_withObjects.size() <= withBase) raise(Err::InvalidReference);
                    stack[sp++].initCopy(*m_withObjects.back());
                    VBS_NEXT;
                op_PushRef:
                    do {
                        const NameSite& n = code.names[std::size_t(ins->a)];
                        if (Value* v = variable(n)) {
                            refs[sp++] = v;
                        } else {
                            Value value = loadName(n);
                            stack[sp++].initMove(std::move(value));
                        }
                    } while (false);
                    VBS_NEXT;
                op_Me:
                    stack[sp++].initMove(Value::object(Ref<Object>(frame.me)));
                    VBS_NEXT;
                op_New:
                    do {
                        Value v = newObject(code.constants[std::size_t(ins->a)].asString());
                        stack[sp++].initMove(std::move(v));
                    } while (false);
                    VBS_NEXT;
                op_CallName:
                    do {
                        // `variable(key)`: an array element or an object's default member, read without a detour
                        // through the general call and without copying a variable passed as the key.
                        if (ins->b == 1) {
                            if (Value* target = existingVariable(*this, code.names[std::size_t(ins->a)], false)) {
                                const Value& key = refs[sp - 1] ? *refs[sp - 1] : stack[sp - 1];
                                if (target->isArray()) {
                                    const ArrayData& array = *target->asArray();
                                    const Value& item = array.items[array.offsetOf(Args(&key, 1))];
                                    // `Word = Words(i)` walking the words of one line: the local takes the next
                                    // word in place, without the storage's count going up and down.
                                    const Instruction& next = instructions[pc];
                                    if (next.op == Op::StoreLocal && frame.refs[next.a]->takeTextInSameStorage(item)) {
                                        popTo(stack, refs, sp, sp - 1);
                                        ++pc;
                                        break;
                                    }
                                    Value element = item;
                                    popTo(stack, refs, sp, sp - 1);
                                    stack[sp++].initMove(std::move(element));
                                    break;
                                }
                                if (target->isObjectType() && !target->isNothing() &&
                                    (!refs[sp - 1] || target->asObject()->defaultReadRunsNoScript())) {
                                    const Ref<Object> object(target->asObject());
                                    if (updatedInPlace(*this, code, pc - 1, *object, key)) {
                                        popTo(stack, refs, sp, sp - 1);
                                        pc += InPlaceUpdateLength;
                                        break;
                                    }
                                    const int id = object->defaultMemberId();
                                    if (id == Object::NoMember) raise(Err::NoSuchMember);
                                    Value result = object->invoke(*this, id, Args(&key, 1));
                                    popTo(stack, refs, sp, sp - 1);
                                    stack[sp++].initMove(std::move(result));
                                    break;
                                }
                            }
                        }
                        Value result = callName(code.names[std::size_t(ins->a)], callArgs(ins->b), site(ins->c));
                        popTo(stack, refs, sp, sp - ins->b);
                        stack[sp++].initMove(std::move(result));
                    } while (false);
                    VBS_NEXT;
                op_CallBuiltin:
                    do {
                        Value result = callBuiltin(*code.names[std::size_t(ins->a)].binding.builtin,
                                                   Args(stack + sp - ins->b, std::size_t(ins->b)));
                        popTo(stack, refs, sp, sp - ins->b);
                        stack[sp++].initMove(std::move(result));
                    } while (false);
                    VBS_NEXT;
                op_CallMember:
                    do {
                        MemberSite& m = code.members[std::size_t(ins->a)];
                        const Value& target = stack[sp - ins->b - 1];
                        Object& o = memberTarget(target);
                        const int id = memberIdAt(m, o, frame.me);
                        Value result;
                        if (ClassInstance* instance = asClassInstance(o)) {
                            result = callClassMember(*instance, id, callArgs(ins->b), site(ins->c));
                        } else {
                            try {
                                result = o.invoke(*this, id, materialize(callArgs(ins->b)));
                            } catch (ScriptException& e) {
                                nameInError(e, m.name);
                                throw;
                            }
                        }
                        popTo(stack, refs, sp, sp - ins->b - 1);
                        stack[sp++].initMove(std::move(result));
                    } while (false);
                    VBS_NEXT;
                op_Index:
                    do {
                        Value result = indexed(*this, stack[sp - ins->a - 1],
                                               Args(stack + sp - ins->a, std::size_t(ins->a)), true);
                        popTo(stack, refs, sp, sp - ins->a - 1);
                        stack[sp++].initMove(std::move(result));
                    } while (false);
                    VBS_NEXT;
                op_StoreLocal:
                    if (ins->b) topToDefaultValue();
                    *frame.refs[ins->a] = std::move(stack[--sp]);
                    VBS_NEXT;
                op_StoreField:
                    if (ins->b) topToDefaultValue();
                    frame.me->fields[std::size_t(ins->a)] = std::move(stack[--sp]);
                    VBS_NEXT;
                op_StoreGlobal:
                    do {
                        if (ins->b) topToDefaultValue();
                        const NameSite& n = code.names[std::size_t(ins->a)];
                        GlobalEntry& g = global(n.binding.global);
                        if (g.kind == GlobalEntry::Kind::Variable)
                            g.value = std::move(stack[sp - 1]);
                        else
                            storeName(n, {}, stack[sp - 1], ins->b ? store::Let : store::Set);
                        popTo(stack, refs, sp, sp - 1);
                    } while (false);
                    VBS_NEXT;
                op_StoreName:
                    do {
                        const int base = sp - ins->b;
                        // `variable(key) = value` for an array or an object held in a variable, without the detour
                        // through the general store.
                        if (ins->b == 1 && (ins->c & store::Subscripted)) {
                            if (Value* target = existingVariable(*this, code.names[std::size_t(ins->a)], true)) {
                                Value& value = stack[base - 1];
                                if (target->isArray()) {
                                    ArrayData& array = mutableArray(*target);
                                    array.items[array.offsetOf(Args(stack + base, 1))] = std::move(value);
                                    popTo(stack, refs, sp, base - 1);
                                    break;
                                }
                                if (target->isObjectType() && !target->isNothing()) {
                                    const Ref<Object> object(target->asObject());
                                    const int id = object->defaultMemberId();
                                    if (id == Object::NoMember) raise(Err::NoSuchMember);
                                    object->assign(*this, id, Args(stack + base, 1), value, isSetFor(ins->c, value));
                                    popTo(stack, refs, sp, base - 1);
                                    break;
                                }
                            }
                        }
                        for (int k = base; k < sp; ++k)
                            ownBorrowed(stack, refs, k);
                        storeName(code.names[std::size_t(ins->a)], Args(stack + base, std::size_t(ins->b)),
                                  stack[base - 1], ins->c);
                        popTo(stack, refs, sp, base - 1);
                    } while (false);
                    VBS_NEXT;
                op_StoreMember:
                    do {
                        const int base = sp - ins->b;
                        MemberSite& m = code.members[std::size_t(ins->a)];
                        const Value target = stack[base - 1];
                        Object& o = memberTarget(target);
                        const int id = memberIdAt(m, o, frame.me);
                        const Value& value = stack[base - 2];
                        o.assign(*this, id, Args(stack + base, std::size_t(ins->b)), value, isSetFor(ins->c, value));
                        popTo(stack, refs, sp, base - 2);
                    } while (false);
                    VBS_NEXT;
                op_StoreIndex:
                    do {
                        const int base = sp - ins->a;
                        Value target = stack[base - 1];
                        if (!target.isObjectType()) raise(Err::IllegalAssignment);
                        const Value& value = stack[base - 2];
                        assignIndexed(*this, target, Args(stack + base, std::size_t(ins->a)), value,
                                      isSetFor(ins->b, value));
                        popTo(stack, refs, sp, base - 2);
                    } while (false);
                    VBS_NEXT;
                op_LetValue:
                op_DefaultValue:
                    topToDefaultValue();
                    VBS_NEXT;
                op_SetValue:
                    if (!stack[sp - 1].isObjectType()) raise(Err::ObjectRequired);
                    VBS_NEXT;
                op_Negate:
                    stack[sp - 1] = negate(stack[sp - 1].defaultValue(*this));
                    VBS_NEXT;
                op_Not:
                    stack[sp - 1] = logicalNot(stack[sp - 1].defaultValue(*this));
                    VBS_NEXT;
                op_Binary:
                    do {
                        if (binaryInPlace(BinaryOp(ins->a), stack[sp - 2], stack[sp - 1])) {
                            stack[--sp].reset();
                            goto operatorDone;
                        }
                        Value result = binaryValues(*this, BinaryOp(ins->a), stack[sp - 2], stack[sp - 1]);
                        popTo(stack, refs, sp, sp - 1);
                        stack[sp - 1] = std::move(result);
                    } while (false);
                    VBS_NEXT;
                op_Is:
                    do {
                        const Value& l = stack[sp - 2];
                        const Value& r = stack[sp - 1];
                        if (!l.isObjectType() || !r.isObjectType()) raise(Err::ObjectRequired);
                        const void* a = l.isNothing() ? nullptr : l.asObject()->identity();
                        const void* b = r.isNothing() ? nullptr : r.asObject()->identity();
                        popTo(stack, refs, sp, sp - 1);
                        stack[sp - 1] = Value::boolean(a == b);
                    } while (false);
                    VBS_NEXT;
                op_CaseCompare:
                    do {
                        const Value test = stack[sp - 1].defaultValue(*this);
                        const bool match = isTrue(binary(BinaryOp(ins->a), stack[sp - 2], test));
                        popTo(stack, refs, sp, sp - 1);
                        stack[sp - 1] = Value::boolean(match);
                    } while (false);
                    VBS_NEXT;
                op_CaseRange:
                    do {
                        const Value lower = stack[sp - 2].defaultValue(*this);
                        const Value upper = stack[sp - 1].defaultValue(*this);
                        const Value& subject = stack[sp - 3];
                        const bool match = isTrue(binary(BinaryOp::Ge, subject, lower)) &&
                                           isTrue(binary(BinaryOp::Le, subject, upper));
                        popTo(stack, refs, sp, sp - 2);
                        stack[sp - 1] = Value::boolean(match);
                    } while (false);
                    VBS_NEXT;
                op_Pop:
                    stack[--sp].reset();
                    VBS_NEXT;
                op_Jump:
                    if (ins->a < pc) tick();
                    pc = ins->a;
                    VBS_NEXT;
                op_JumpIfFalse:
                op_JumpIfTrue:
                    do {
                        const Value& condition = stack[sp - 1];
                        const bool holds =
                            condition.isBoolean() ? condition.asBoolean() : conditionHolds(*this, condition);
                        popTo(stack, refs, sp, sp - 1);
                        if (holds == (ins->op == Op::JumpIfTrue)) {
                            if (ins->a < pc) tick();
                            pc = ins->a;
                        }
                    } while (false);
                    VBS_NEXT;
                op_ForPrep:
                    do {
                        const NameSite& counter = code.names[std::size_t(ins->a)];
                        forPrepare(counter, temps + ins->b, stack + sp - 3);
                        popTo(stack, refs, sp, sp - 3);
                        if (!forContinues(counter, temps + ins->b)) pc = ins->c;
                    } while (false);
                    VBS_NEXT;
                op_ForNext:
                    tick();
                    if (forAdvance(code.names[std::size_t(ins->a)], temps + ins->b)) pc = ins->c;
                    VBS_NEXT;
                op_ForEachPrep:
                    do {
                        Value group = std::move(stack[--sp]);
                        Iteration& it = work.iteration(ins->a);
                        it = Iteration{};
                        if (!group.isArray()) {
                            if (!group.isObjectType()) raise(Err::NotACollection);
                            it.items = group.toObject().enumerate(*this);
                            if (!it.items) raise(Err::NotACollection);
                        }
                        it.group = std::move(group);
                        Value element;
                        if (it.next(element))
                            stack[sp++].initMove(std::move(element));
                        else
                            pc = ins->b;
                    } while (false);
                    VBS_NEXT;
                op_ForEachNext:
                    do {
                        tick();
                        Iteration& it = work.iteration(ins->a);
                        if (!it.items && !it.group.isArray()) raise(Err::NotACollection); // its For Each line failed
                        Value element;
                        if (it.next(element)) {
                            stack[sp++].initMove(std::move(element));
                            pc = ins->b;
                        }
                    } while (false);
                    VBS_NEXT;
                op_ForEachEnd:
                    work.iteration(ins->a) = Iteration{};
                    VBS_NEXT;
                op_OnError:
                    frame.resumeNext = ins->a != 0;
                    clearErr();
                    VBS_NEXT;
                op_DimArray:
                    do {
                        const std::vector<int> bounds =
                            upperBounds(*this, Args(stack + sp - ins->b, std::size_t(ins->b)));
                        Ref<ArrayData> array =
                            bounds.empty() ? Ref<ArrayData>(new ArrayData) : ArrayData::create(bounds);
                        array->fixedSize = !bounds.empty();
                        Value* target = variable(code.names[std::size_t(ins->a)]);
                        if (!target) raise(Err::TypeMismatch);
                        if (!target->isArray()) *target = Value::array(array);
                        popTo(stack, refs, sp, sp - ins->b);
                    } while (false);
                    VBS_NEXT;
                op_ReDim:
                    do {
                        Value* target = variable(code.names[std::size_t(ins->a)]);
                        if (!target) raise(Err::TypeMismatch);
                        if (target->isArray() && target->asArray()->fixedSize) raise(Err::ArrayLocked);
                        const std::vector<int> bounds =
                            upperBounds(*this, Args(stack + sp - ins->b, std::size_t(ins->b)));
                        if (ins->c && target->isArray())
                            mutableArray(*target).resizePreserving(bounds);
                        else
                            *target = Value::array(ArrayData::create(bounds));
                        popTo(stack, refs, sp, sp - ins->b);
                    } while (false);
                    VBS_NEXT;
                // Erase: a fixed array keeps its size with every element reset; a dynamic one loses its elements.
                op_Erase:
                    do {
                        Value* target = variable(code.names[std::size_t(ins->a)]);
                        if (!target || !target->isArray()) raise(Err::TypeMismatch);
                        if (target->asArray()->fixedSize) {
                            for (Value& item : mutableArray(*target).items)
                                item = Value();
                        } else {
                            *target = Value::array(Ref<ArrayData>(new ArrayData));
                        }
                    } while (false);
                    VBS_NEXT;
                op_SetConst:
                    do {
                        const NameSite& n = code.names[std::size_t(ins->a)];
                        Value v = stack[sp - 1].defaultValue(*this);
                        if (n.binding.kind == Binding::Kind::Global)
                            global(n.binding.global).value = std::move(v);
                        else if (Value* slot = variable(n))
                            *slot = std::move(v);
                        popTo(stack, refs, sp, sp - 1);
                    } while (false);
                    VBS_NEXT;
                op_Raise:
                    raise(Err(ins->a));
                op_Return:
                    if constexpr (Checked) {
                        if (sp != 0) codeCheckFailed(code, pc - 1, "values left at the end");
                    }
                    return {};
                op_ReturnValue:
                    return std::move(stack[--sp]);
                }
            operatorDone:
                // An operator done in place left a number, a Boolean or a text on top. What usually comes next
                // is taken with it: a conditional jump on the Boolean, or the Let of a value that is no object.
                {
                    const Instruction& next = instructions[pc];
                    if (next.op == Op::LetValue) {
                        ++pc;
                    } else if ((next.op == Op::JumpIfFalse || next.op == Op::JumpIfTrue) && stack[sp - 1].isBoolean()) {
                        const bool holds = stack[sp - 1].asBoolean();
                        stack[--sp].reset();
                        ++pc;
                        if (holds == (next.op == Op::JumpIfTrue)) {
                            if (next.a < pc) tick();
                            pc = next.a;
                        }
                    }
                }
                VBS_NEXT;
            }
        } catch (ScriptException& e) {
            const StatementInfo& s = code.statements[std::size_t(code.statementOf[std::size_t(pc - 1)])];
            if (e.line == 0) {
                e.line = s.line;
                e.column = s.column;
                e.file = code.sourceName;
            }
            if (code.fragment || !frame.resumeNext || e.stop) throw;
            if (Checked && e.number == int(Err::InternalError)) throw; // a failed code check is not the script's
            setErr(e);
            resetStackTo(s.depth);
            pc = s.resume;
        } catch (const std::bad_alloc&) {
            const StatementInfo& s = code.statements[std::size_t(code.statementOf[std::size_t(pc - 1)])];
            ScriptException e(Err::OutOfMemory);
            e.line = s.line;
            e.column = s.column;
            e.file = code.sourceName;
            if (code.fragment || !frame.resumeNext) throw e;
            setErr(e);
            resetStackTo(s.depth);
            pc = s.resume;
        }
    }
}

#undef VBS_THREADED_DISPATCH
#undef VBS_DISPATCH
#undef VBS_GOTO_CASE
#undef VBS_NEXT
#undef VBS_UNUSED_LABEL

template Value Interpreter::execute<true>(Code&, Value*);
template Value Interpreter::execute<false>(Code&, Value*);

} // namespace vbs
