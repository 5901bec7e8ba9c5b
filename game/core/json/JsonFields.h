/*
 * Turns a list of member names into one visitor call per member during preprocessing, and lets
 * templates recognise types that carry such a list. MJ_JSON_FIELDS generates a static JsonFields
 * template around MJ_JSON_VISIT, which counts its arguments by position, picks the numbered macro
 * for that count and lets it peel off one member at a time. The visitor passed in decides what
 * happens to each key and member. JsonRecord asks whether JsonFields can be called, using a
 * visitor that does nothing.
 */
#pragma once

// The field list of a saved record: one declaration serves both writing and reading.
//
// A record lists its fields with MJ_JSON_FIELDS(a, b, c) inside its definition, or, when it
// also has read-only properties or keys that differ from the member names, writes the
// function itself:
//
//     template <typename Self, typename Visitor>
//     static void JsonFields(Self& self, Visitor& visit) {
//         MJ_JSON_VISIT(visit, self, level, session);   // members under their own names
//         visit("merge_stickers", self.mergeStickers);  // a member under an explicit key
//         visit.Property("IsFirstTime", [&] { return self.IsFirstTime(); });  // written only
//     }
//
// Members are written in the order visited; reading looks each one up by its key. `Self` is
// the record (const when writing).

#define MJ_JSON_DETAIL_VISIT(visit, self, member) visit(#member, self.member);
// Forces one more macro scan over its argument. Some preprocessors, the traditional MSVC one among
// them, pass __VA_ARGS__ to a nested macro as a single argument; the extra scan splits it at its
// commas again. Without it, such a preprocessor would take a, b, c for one member. It can be
// nested through the numbered macros below because an argument is expanded in full before the
// macro around it is replaced.
#define MJ_JSON_DETAIL_EXPAND(x) x
// Gives its 65th argument, which turns a count into a macro name. MJ_JSON_VISIT puts the members
// first and the names V64 down to V1 after them, so each member pushes the names one place to the
// right. With three members, places 1 to 3 hold members and places 4 to 67 hold V64 to V1, so
// place 65 is V3. With 64 members it is V64; with 65 it would be the last member itself. The
// number of slots here must equal the number of names in that list.
#define MJ_JSON_DETAIL_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, \
                            _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30,  \
                            _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44,  \
                            _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58,  \
                            _59, _60, _61, _62, _63, _64, NAME, ...)                               \
    NAME
// Ends the chain and takes exactly one member. An empty member list also lands here, since the
// preprocessor counts it as one empty argument, and gives visit("", self.), which does not
// compile; a list needs at least one member.
#define MJ_JSON_DETAIL_V1(v, s, m) MJ_JSON_DETAIL_VISIT(v, s, m)
// Visits the first member, then hands the rest to the macro one lower, which keeps the calls in
// list order. Each length needs its own macro because the preprocessor does not expand a macro
// again inside its own expansion. The member name is an ordinary argument here, so it is
// macro-expanded before MJ_JSON_DETAIL_VISIT turns it into text: a member whose name is also a
// macro would get the expanded text as its key.
#define MJ_JSON_DETAIL_V2(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V1(v, s, __VA_ARGS__))
// For a, b, c this gives visit("a", self.a); and passes b, c to V2, which gives visit("b",
// self.b); and passes c to V1. The semicolons come from MJ_JSON_DETAIL_VISIT, so nothing has to
// separate the calls. The text of self is repeated for each member, so it should be a plain name,
// not an expression with side effects.
#define MJ_JSON_DETAIL_V3(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V2(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V4(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V3(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V5(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V4(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V6(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V5(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V7(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V6(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V8(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V7(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V9(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V8(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V10(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V9(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V11(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V10(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V12(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V11(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V13(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V12(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V14(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V13(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V15(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V14(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V16(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V15(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V17(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V16(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V18(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V17(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V19(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V18(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V20(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V19(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V21(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V20(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V22(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V21(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V23(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V22(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V24(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V23(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V25(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V24(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V26(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V25(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V27(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V26(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V28(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V27(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V29(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V28(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V30(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V29(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V31(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V30(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V32(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V31(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V33(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V32(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V34(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V33(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V35(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V34(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V36(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V35(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V37(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V36(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V38(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V37(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V39(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V38(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V40(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V39(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V41(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V40(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V42(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V41(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V43(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V42(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V44(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V43(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V45(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V44(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V46(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V45(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V47(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V46(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V48(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V47(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V49(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V48(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V50(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V49(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V51(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V50(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V52(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V51(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V53(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V52(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V54(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V53(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V55(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V54(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V56(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V55(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V57(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V56(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V58(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V57(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V59(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V58(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V60(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V59(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V61(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V60(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V62(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V61(v, s, __VA_ARGS__))
#define MJ_JSON_DETAIL_V63(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V62(v, s, __VA_ARGS__))
// Sets the limit of 64 members. Raising it takes three changes together: a macro here that calls
// the one before it, one more numbered parameter in MJ_JSON_DETAIL_PICK, and the new name at the
// front of the list in MJ_JSON_VISIT. If only the list grew, three members would select V4, whose
// last step would get an empty member name. A longer record can instead use MJ_JSON_VISIT twice in
// its own JsonFields.
#define MJ_JSON_DETAIL_V64(v, s, m, ...) \
    MJ_JSON_DETAIL_VISIT(v, s, m) MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_V63(v, s, __VA_ARGS__))

// Visits each named member of `self` under its own name, in the order given (at most 64).
#define MJ_JSON_VISIT(visit, self, ...)                                                 \
    MJ_JSON_DETAIL_EXPAND(MJ_JSON_DETAIL_PICK(                                          \
        __VA_ARGS__, MJ_JSON_DETAIL_V64, MJ_JSON_DETAIL_V63, MJ_JSON_DETAIL_V62,        \
        MJ_JSON_DETAIL_V61, MJ_JSON_DETAIL_V60, MJ_JSON_DETAIL_V59, MJ_JSON_DETAIL_V58, \
        MJ_JSON_DETAIL_V57, MJ_JSON_DETAIL_V56, MJ_JSON_DETAIL_V55, MJ_JSON_DETAIL_V54, \
        MJ_JSON_DETAIL_V53, MJ_JSON_DETAIL_V52, MJ_JSON_DETAIL_V51, MJ_JSON_DETAIL_V50, \
        MJ_JSON_DETAIL_V49, MJ_JSON_DETAIL_V48, MJ_JSON_DETAIL_V47, MJ_JSON_DETAIL_V46, \
        MJ_JSON_DETAIL_V45, MJ_JSON_DETAIL_V44, MJ_JSON_DETAIL_V43, MJ_JSON_DETAIL_V42, \
        MJ_JSON_DETAIL_V41, MJ_JSON_DETAIL_V40, MJ_JSON_DETAIL_V39, MJ_JSON_DETAIL_V38, \
        MJ_JSON_DETAIL_V37, MJ_JSON_DETAIL_V36, MJ_JSON_DETAIL_V35, MJ_JSON_DETAIL_V34, \
        MJ_JSON_DETAIL_V33, MJ_JSON_DETAIL_V32, MJ_JSON_DETAIL_V31, MJ_JSON_DETAIL_V30, \
        MJ_JSON_DETAIL_V29, MJ_JSON_DETAIL_V28, MJ_JSON_DETAIL_V27, MJ_JSON_DETAIL_V26, \
        MJ_JSON_DETAIL_V25, MJ_JSON_DETAIL_V24, MJ_JSON_DETAIL_V23, MJ_JSON_DETAIL_V22, \
        MJ_JSON_DETAIL_V21, MJ_JSON_DETAIL_V20, MJ_JSON_DETAIL_V19, MJ_JSON_DETAIL_V18, \
        MJ_JSON_DETAIL_V17, MJ_JSON_DETAIL_V16, MJ_JSON_DETAIL_V15, MJ_JSON_DETAIL_V14, \
        MJ_JSON_DETAIL_V13, MJ_JSON_DETAIL_V12, MJ_JSON_DETAIL_V11, MJ_JSON_DETAIL_V10, \
        MJ_JSON_DETAIL_V9, MJ_JSON_DETAIL_V8, MJ_JSON_DETAIL_V7, MJ_JSON_DETAIL_V6,     \
        MJ_JSON_DETAIL_V5, MJ_JSON_DETAIL_V4, MJ_JSON_DETAIL_V3, MJ_JSON_DETAIL_V2,     \
        MJ_JSON_DETAIL_V1)(visit, self, __VA_ARGS__))

// Declares the field list of a record whose saved form is exactly these members.
#define MJ_JSON_FIELDS(...)                              \
    template <typename Self, typename Visitor>           \
    static void JsonFields(Self& self, Visitor& visit) { \
        MJ_JSON_VISIT(visit, self, __VA_ARGS__)          \
    }

namespace kyv::json {

namespace detail {
// Accepts every visit; only used to recognise records.
struct ProbeVisitor {
    // T is deduced, so the members of a const record bind as well as mutable ones. A member must
    // be an lvalue; computed values go through Property instead.
    template <typename T>
    void operator()(const char*, T&) {}
    // Takes the getter as a forwarding reference so that a lambda written in the call binds
    // directly. The getter is not called.
    template <typename Getter>
    void Property(const char*, Getter&&) {}
};
}  // namespace detail

// A type with a field list.
template <typename T>
concept JsonRecord = requires(T& record, detail::ProbeVisitor& visit) {
    // Checks only that the call is well formed. A JsonFields declared as above returns void, so
    // its body is not instantiated here, and a mistake in the field list shows up when a real
    // visitor is used, not as a false result. A type without JsonFields, or a non-class type such
    // as int, gives false instead of an error. A class derived from a record also qualifies
    // through the inherited function, which visits only the members listed there.
    T::JsonFields(record, visit);
};

}  // namespace kyv::json
